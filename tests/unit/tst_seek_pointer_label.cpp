/*
 * Feeds hand-picked values into a fresh SeekPointerLabel for each data row and compares what it
 * derives from them: text, time, x and whether it is shown. Each test has a _data function that
 * fills the columns it fetches by name. No seek bar, window or player takes part, so the expected
 * numbers can be worked out by hand. Durations and times are in microseconds, and x counts from
 * the left end of the track, which puts the picture's left edge at -16.
 */
#include "presentation/componants/material_desktop/seek_pointer_label.h"
#include "test_environment.h"

#include <QTest>

// The time label above the seek bar: the time it reads at the pointer, and where it sits, above
// the pointer in the middle and stopped at the picture's edge at either end.
class TestSeekPointerLabel : public QObject
{
    Q_OBJECT

    static constexpr qint64 second = 1'000'000;
    static constexpr qreal track = 968; // a 1000-wide picture less the bar's margins of 16
    static constexpr qreal room = 16;
    static constexpr qreal label = 48;

private slots:
    void readsTheTimeAtThePointer_data()
    {
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("text");

        QTest::newRow("left end") << 0.0 << 110 * second << QStringLiteral("00:00");
        QTest::newRow("a quarter of 10 min") << 0.25 << 600 * second << QStringLiteral("02:30");
        QTest::newRow("right end") << 1.0 << 110 * second << QStringLiteral("01:50");
        // Whole seconds, truncated, as the position indicator writes them.
        QTest::newRow("just short of a second")
            << 0.999 / 110 << 110 * second << QStringLiteral("00:00");
        // The duration picks the form: half of two hours is 3600 s and reads 01:00:00, while the
        // rows on 110 s and 600 s have no hours part.
        QTest::newRow("hours in the duration's form")
            << 0.5 << 2 * 3600 * second << QStringLiteral("01:00:00");
        QTest::newRow("nothing loaded") << 0.5 << qint64(0) << QStringLiteral("00:00");
    }

    void readsTheTimeAtThePointer()
    {
        QFETCH(qreal, fraction);
        QFETCH(qint64, duration);
        QFETCH(QString, text);

        SeekPointerLabel pointer;
        pointer.setDuration(duration);
        pointer.setPointerFraction(fraction);
        QCOMPARE(pointer.text(), text);
        // The time keeps microseconds, rounded to the nearest one, even where the text drops a
        // part of a second: 0.999 s still reads 00:00.
        QCOMPARE(pointer.time(), qint64(std::llround(double(duration) * fraction)));
    }

    void staysInsideThePicture_data()
    {
        QTest::addColumn<qreal>("fraction");
        QTest::addColumn<qreal>("trackWidth");
        QTest::addColumn<qreal>("labelWidth");
        QTest::addColumn<qreal>("x");

        // Centred means half the label to the left of the pointer: 0.5 * 968 - 48 / 2 = 460.
        QTest::newRow("middle: centred on the pointer") << 0.5 << track << label << 460.0;
        QTest::newRow("a quarter: centred") << 0.25 << track << label << 218.0;
        QTest::newRow("left end: at the picture's edge") << 0.0 << track << label << -16.0;
        // 0.005 * 968 - 24 is -19.16, past the left edge, so x stops at -16.
        QTest::newRow("near the left end: still at the edge") << 0.005 << track << label << -16.0;
        QTest::newRow("just free of the left edge") << 10.0 / track << track << label << -14.0;
        QTest::newRow("right end: at the picture's edge") << 1.0 << track << label << 936.0;
        // The largest x is 968 + 16 - 48 = 936; centring here would give 939.16.
        QTest::newRow("near the right end: still at the edge") << 0.995 << track << label << 936.0;
        QTest::newRow("wider than the picture: from its left edge") << 0.5 << 20.0 << 80.0 << -16.0;
    }

    void staysInsideThePicture()
    {
        QFETCH(qreal, fraction);
        QFETCH(qreal, trackWidth);
        QFETCH(qreal, labelWidth);
        QFETCH(qreal, x);

        SeekPointerLabel pointer;
        pointer.setTrackWidth(trackWidth);
        pointer.setSideRoom(room);
        pointer.setLabelWidth(labelWidth);
        pointer.setPointerFraction(fraction);
        QCOMPARE(pointer.x(), x);
        // Both edges can hold only when the label fits. The 80-wide label in a picture of 20 + 2 *
        // 16 = 52 keeps its left edge and runs over the right one.
        if (labelWidth <= trackWidth + 2 * room) {
            QVERIFY(pointer.x() >= -room);
            QVERIFY(pointer.x() + labelWidth <= trackWidth + room);
        }
    }

    void showsOnlyWhileTheBarIsHeldWithALength_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("shown");

        QTest::newRow("hovered, loaded") << true << 110 * second << true;
        QTest::newRow("not hovered") << false << 110 * second << false;
        QTest::newRow("hovered before the length is known") << true << qint64(0) << false;
    }

    void showsOnlyWhileTheBarIsHeldWithALength()
    {
        QFETCH(bool, active);
        QFETCH(qint64, duration);
        QFETCH(bool, shown);

        SeekPointerLabel pointer;
        pointer.setActive(active);
        pointer.setDuration(duration);
        QCOMPARE(pointer.shown(), shown);
    }
};

QUORVEL_TEST_MAIN(TestSeekPointerLabel)
#include "tst_seek_pointer_label.moc"
