#include "presentation/componants/material_desktop/play_pause_morph.h"
#include "test_environment.h"

#include <QPolygonF>
#include <QTest>

// The play/pause icon's outlines at both ends and on the way between.
class TestPlayPauseMorph : public QObject
{
    Q_OBJECT

    static QRectF box(const QList<QPointF> &outline) { return QPolygonF(outline).boundingRect(); }

private slots:
    void outlines_data()
    {
        QTest::addColumn<qreal>("progress");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("second");

        // At 28 units the 24-unit glyph grid is scaled by 7/6.
        const qreal s = 28.0 / 24;
        // The halves meet without a gap at x = 13.5, since 8 + 5.5 = 13.5.
        QTest::newRow("play: the triangle's two halves")
            << 0.0 << QRectF(8 * s, 5 * s, 5.5 * s, 14 * s)
            << QRectF(13.5 * s, 8.5 * s, 5.5 * s, 7 * s);
        QTest::newRow("pause: two bars")
            << 1.0 << QRectF(6 * s, 5 * s, 4 * s, 14 * s) << QRectF(14 * s, 5 * s, 4 * s, 14 * s);
        // Each edge value is the mean of both ends: the first box starts at (8 + 6) / 2 = 7 and is
        // (5.5 + 4) / 2 = 4.75 wide.
        QTest::newRow("halfway") << 0.5 << QRectF(7 * s, 5 * s, 4.75 * s, 14 * s)
                                 << QRectF(13.75 * s, 6.75 * s, 4.75 * s, 10.5 * s);
        // Progress above 1 is clamped, so 1.7 gives the same boxes as 1.0.
        QTest::newRow("beyond the ends held at pause")
            << 1.7 << QRectF(6 * s, 5 * s, 4 * s, 14 * s) << QRectF(14 * s, 5 * s, 4 * s, 14 * s);
    }

    void outlines()
    {
        QFETCH(qreal, progress);
        QFETCH(QRectF, first);
        QFETCH(QRectF, second);

        PlayPauseMorph morph;
        morph.setSize(28);
        morph.setProgress(progress);
        QCOMPARE(box(morph.first()), first);
        QCOMPARE(box(morph.second()), second);
        // Four corners each, the first not repeated at the end: the fill closes the outline.
        QCOMPARE(morph.first().size(), 4);
        QCOMPARE(morph.second().size(), 4);
    }
};

QUORVEL_TEST_MAIN(TestPlayPauseMorph)
#include "tst_play_pause_morph.moc"
