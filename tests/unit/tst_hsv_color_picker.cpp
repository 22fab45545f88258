/*
 * Drives an HsvColorPicker through its press, step and setColor calls, without a view, and reads
 * back its colours and signals. Each test makes a new picker, which starts at pure red, so
 * expected values count from there. A press is given with the size of the square or track, 300
 * throughout, so what matters is its fraction of that size.
 */
#include "presentation/screens/setting/color_picker/hsv_color_picker.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

// The picker's square and hue track: where a press lands, what colour it gives, and that the
// hue and saturation survive colours that have none.
class TestHsvColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void aPressInTheSquarePicksSaturationAndValue_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QRgb>("expected");
        // Hue is red (the picker's start) throughout.
        QTest::newRow("top right: the pure hue") << QPointF(300, 0) << QRgb(0xFFFF0000);
        QTest::newRow("top left: white") << QPointF(0, 0) << QRgb(0xFFFFFFFF);
        // The value is 0 along the whole bottom edge, so the saturation of 0.5 at x = 150 doesn't
        // show.
        QTest::newRow("bottom edge: black") << QPointF(150, 300) << QRgb(0xFF000000);
        // Saturation and value are both 0.5: red is 0.5 * 255, rounded to 0x80, and green and blue
        // are 0.5 * (1 - 0.5) * 255, about 64 or 0x40.
        QTest::newRow("centre") << QPointF(150, 150) << QRgb(0xFF804040);
        // A press outside counts as one on the nearest edge: x = 420 is taken as 300.
        QTest::newRow("beyond the right edge") << QPointF(420, 0) << QRgb(0xFFFF0000);
        QTest::newRow("above and left of it") << QPointF(-30, -30) << QRgb(0xFFFFFFFF);
    }
    void aPressInTheSquarePicksSaturationAndValue()
    {
        QFETCH(QPointF, point);
        QFETCH(QRgb, expected);
        HsvColorPicker picker;
        picker.pickInArea(point.x(), point.y(), 300);
        QCOMPARE(picker.color().rgba(), expected);
    }

    void aPressOnTheHueTrackPicksTheHue_data()
    {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<QRgb>("expected");
        QTest::newRow("start: red") << 0.0 << QRgb(0xFFFF0000);
        // 100 of 300 is a third of the circle, 120 degrees.
        QTest::newRow("a third: green") << 100.0 << QRgb(0xFF00FF00);
        QTest::newRow("two thirds: blue") << 200.0 << QRgb(0xFF0000FF);
        QTest::newRow("end: red again") << 300.0 << QRgb(0xFFFF0000);
        QTest::newRow("past the end") << 350.0 << QRgb(0xFFFF0000);
    }
    void aPressOnTheHueTrackPicksTheHue()
    {
        QFETCH(qreal, x);
        QFETCH(QRgb, expected);
        HsvColorPicker picker;
        picker.pickOnHueTrack(x, 300);
        QCOMPARE(picker.color().rgba(), expected);
        // Only the hue has moved, with saturation and value still full, so the colour and the pure
        // hue are the same.
        QCOMPARE(picker.hueColor().rgba(), expected);
    }

    // The arrow keys move the thumbs by steps from red and stop at the edges; a step against an
    // edge is no move.
    void theArrowKeysStepTheThumbs_data()
    {
        QTest::addColumn<QPoint>("areaSteps");
        QTest::addColumn<int>("hueSteps");
        QTest::addColumn<QRgb>("expected");
        QTest::addColumn<int>("moves");
        // Ten steps cover half the side, so saturation falls from 1 to 0.5 and green and blue rise
        // to about half.
        QTest::newRow("ten steps left: half saturated")
            << QPoint(-10, 0) << 0 << QRgb(0xFFFF7F7F) << 1;
        // A positive y step goes up, towards brighter, whereas y in pickInArea() grows downwards.
        QTest::newRow("ten steps down: half bright")
            << QPoint(0, -10) << 0 << QRgb(0xFF800000) << 1;
        // However many steps one call asks for, it reports one move.
        QTest::newRow("past the left edge: white") << QPoint(-25, 0) << 0 << QRgb(0xFFFFFFFF) << 1;
        QTest::newRow("right and up at the corner") << QPoint(1, 1) << 0 << QRgb(0xFFFF0000) << 0;
        // Twelve steps make 120 degrees, ten degrees each, so the forty of the next row would
        // reach 400 and stop at the end of the track.
        QTest::newRow("twelve hue steps: green") << QPoint() << 12 << QRgb(0xFF00FF00) << 1;
        QTest::newRow("past the track's end: red") << QPoint() << 40 << QRgb(0xFFFF0000) << 1;
        QTest::newRow("left at the track's start") << QPoint() << -1 << QRgb(0xFFFF0000) << 0;
    }
    void theArrowKeysStepTheThumbs()
    {
        QFETCH(QPoint, areaSteps);
        QFETCH(int, hueSteps);
        QFETCH(QRgb, expected);
        QFETCH(int, moves);
        HsvColorPicker picker;
        QSignalSpy moved(&picker, &HsvColorPicker::moved);
        if (!areaSteps.isNull())
            picker.stepInArea(areaSteps.x(), areaSteps.y());
        if (hueSteps != 0)
            picker.stepOnHueTrack(hueSteps);
        QCOMPARE(picker.color().rgba(), expected);
        QCOMPARE(moved.size(), moves);
    }

    void aWrittenColourIsShownExactlyAndOpaque()
    {
        HsvColorPicker picker;
        QSignalSpy moves(&picker, &HsvColorPicker::moved);
        picker.setColor(QColor::fromRgba(0xFFB99250));
        QCOMPARE(picker.color().rgba(), QRgb(0xFFB99250));
        // The alpha of 0 is dropped and the colour comes back opaque. Setting a colour from code
        // is not a move, so the count below stays 0.
        picker.setColor(QColor::fromRgba(0x00907955));
        QCOMPARE(picker.color().rgba(), QRgb(0xFF907955));
        QCOMPARE(moves.size(), 0);
    }

    void theHueSurvivesBlackAndGrey()
    {
        HsvColorPicker picker;
        picker.pickOnHueTrack(100, 300);  // green
        picker.pickInArea(300, 300, 300); // black
        QCOMPARE(picker.color().rgba(), QRgb(0xFF000000));
        // The top right corner shows the pure hue, so green here proves that black did not reset
        // the hue to red.
        picker.pickInArea(300, 0, 300);
        QCOMPARE(picker.color().rgba(), QRgb(0xFF00FF00));

        // Grey has no hue of its own, so the picker must keep the green it had.
        picker.setColor(QColor(0x80, 0x80, 0x80));
        picker.pickInArea(300, 0, 300);
        QCOMPARE(picker.color().rgba(), QRgb(0xFF00FF00));

        picker.setColor(Qt::black);
        // Black says nothing about saturation either: the 1.0 left by the last press stays.
        QCOMPARE(picker.saturation(), 1.0);
        QCOMPARE(picker.hueColor().rgba(), QRgb(0xFF00FF00));
    }

    void onlyRealMovesAreReported()
    {
        HsvColorPicker picker;
        QSignalSpy moves(&picker, &HsvColorPicker::moved);
        QSignalSpy changes(&picker, &HsvColorPicker::colorChanged);
        // A new picker's thumb is at the top right, full saturation and value, so this press
        // changes nothing.
        picker.pickInArea(300, 0, 300); // where it already is
        QCOMPARE(moves.size(), 0);
        picker.pickInArea(150, 150, 300);
        picker.pickOnHueTrack(100, 300);
        QCOMPARE(moves.size(), 2);
        QCOMPARE(changes.size(), 2);
    }
};

QUORVEL_TEST_MAIN(TestHsvColorPicker)
#include "tst_hsv_color_picker.moc"
