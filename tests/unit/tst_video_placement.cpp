/*
 * Checks placeVideo() against a table of item transforms, viewports, clips, opacities and picture
 * sizes. Each row multiplies a window projection by an item transform and names the expected way,
 * together with the rectangles to copy from and to. The test function hands the row's values to
 * placeVideo(), compares the way first, and then the rectangles unless the way is Drawn. Source
 * rectangles count rows from the picture's top and target rectangles from the framebuffer's
 * bottom, so the expected numbers flip vertically between the two.
 */
#include "core/media/video/video_placement.h"
#include "test_environment.h"

#include <QTest>

namespace {

using Way = VideoPlacement::Way;

// The scene's projection of a window of this size in OpenGL, whose rows count from the bottom:
// the scene's top is the framebuffer's last row.
QMatrix4x4 windowProjection(const QSizeF &window)
{
    // ortho() sends the rectangle's top edge to +1 and its bottom edge to -1, which is where y,
    // growing downwards in the scene, turns into rows growing upwards.
    QMatrix4x4 projection;
    projection.ortho(QRectF(QPointF(), window));
    return projection;
}

// Each call multiplies on the right, so a point is scaled first, then rotated about the item's top
// left corner, and moved last. The offset therefore stays in window points whatever the scale or
// angle.
QMatrix4x4 placed(const QPointF &at, qreal scale = 1, qreal rotation = 0)
{
    QMatrix4x4 item;
    item.translate(float(at.x()), float(at.y()));
    item.rotate(float(rotation), 0, 0, 1);
    item.scale(float(scale));
    return item;
}

constexpr QSizeF window(480, 300);
const QRect viewport(0, 0, 480, 300);
constexpr QSizeF item(320, 180);
constexpr QSize picture(320, 180);
const QRect all(QPoint(), picture);

} // namespace

// Where the video item's picture can be copied, or drawn by the engine, straight into the window,
// and where it must be drawn through the scene's transform.
class TestVideoPlacement : public QObject
{
    Q_OBJECT

private slots:
    void theWayShowsWhatTheSceneWouldDraw_data()
    {
        QTest::addColumn<QMatrix4x4>("matrix");
        QTest::addColumn<QSizeF>("itemSize");
        QTest::addColumn<bool>("intoWindow");
        QTest::addColumn<QRect>("viewport");
        QTest::addColumn<qreal>("opacity");
        QTest::addColumn<VideoClip>("clip");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<Way>("way");
        QTest::addColumn<VideoCopy>("copy");

        // The margins differ, 30 points above the item and 90 below, so a target that forgot the
        // vertical flip would land on row 30 instead of 90.
        const QMatrix4x4 still = windowProjection(window) * placed({40, 30});
        // The item's top at row 300 - 30, its bottom at row 300 - 30 - 180.
        const QRect whole(40, 90, 320, 180);
        // Compared only in the "clipped away" row, since the rectangles of Drawn rows are not
        // looked at.
        const VideoCopy none;

        QTest::newRow("upright and still")
            << still << item << true << viewport << 1.0 << VideoClip{} << picture << Way::Copied
            << VideoCopy{all, whole};
        // The left edge 40.4 rounds to 40 and the bottom row 300 - 29.6 - 180 = 90.4 rounds to 90,
        // so the copy is the same as for the item at rest on whole pixels.
        QTest::newRow("a fraction of a pixel off")
            << QMatrix4x4(windowProjection(window) * placed({40.4, 29.6})) << item << true
            << viewport << 1.0 << VideoClip{} << picture << Way::Copied << VideoCopy{all, whole};
        // Of 320 columns starting at 300, the window's 480 leave 180. Source and target shrink
        // together, so the copy never scales.
        QTest::newRow("partly outside the window")
            << QMatrix4x4(windowProjection(window) * placed({300, 30})) << item << true << viewport
            << 1.0 << VideoClip{} << picture << Way::Copied
            << VideoCopy{QRect(0, 0, 180, 180), QRect(300, 90, 180, 180)};
        QTest::newRow("clipped to its left half")
            << still << item << true << viewport << 1.0 << VideoClip{QRect(40, 90, 160, 180), {}}
            << picture << Way::Copied << VideoCopy{QRect(0, 0, 160, 180), QRect(40, 90, 160, 180)};
        // The item covers rows 90 to 269 and the clip rows 260 to 299, which leaves rows 260 to
        // 269. These are the picture's first ten rows, so the source starts at 0 although the
        // target starts high.
        QTest::newRow("clipped to its top rows")
            << still << item << true << viewport << 1.0 << VideoClip{QRect(0, 260, 480, 40), {}}
            << picture << Way::Copied << VideoCopy{QRect(0, 0, 320, 10), QRect(40, 260, 320, 10)};
        // Rows 90 to 99 remain, the lowest ten of the item, and they come from the picture's rows
        // 170 to 179.
        QTest::newRow("clipped to its bottom rows")
            << still << item << true << viewport << 1.0 << VideoClip{QRect(0, 0, 480, 100), {}}
            << picture << Way::Copied << VideoCopy{QRect(0, 170, 320, 10), QRect(40, 90, 320, 10)};
        // Nothing visible is still Copied, with both rectangles empty, and does not fall back to
        // drawing.
        QTest::newRow("clipped away")
            << still << item << true << viewport << 1.0 << VideoClip{QRect(0, 0, 10, 10), {}}
            << picture << Way::Copied << none;
        // The viewport has twice the window's points, so the item covers 640 x 360 pixels and its
        // bottom row is 600 - 60 - 360 = 180. The picture has to match this pixel size, not the
        // item's size in points.
        QTest::newRow("at two pixels to a point")
            << still << item << true << QRect(0, 0, 960, 600) << 1.0 << VideoClip{}
            << QSize(640, 360) << Way::Copied
            << VideoCopy{QRect(0, 0, 640, 360), QRect(80, 180, 640, 360)};

        const QMatrix4x4 filling = windowProjection(window) * placed({0, 0});
        QTest::newRow("filling the window")
            << filling << window << true << viewport << 1.0 << VideoClip{} << QSize(480, 300)
            << Way::Straight << VideoCopy{viewport, viewport};
        // A clip that cuts nothing off leaves the way Straight; the next row's clip takes the
        // right half away and turns it into Copied.
        QTest::newRow("filling the window within a clip of the window")
            << filling << window << true << viewport << 1.0 << VideoClip{viewport, {}}
            << QSize(480, 300) << Way::Straight << VideoCopy{viewport, viewport};
        QTest::newRow("filling the window, clipped")
            << filling << window << true << viewport << 1.0 << VideoClip{QRect(0, 0, 240, 300), {}}
            << QSize(480, 300) << Way::Copied
            << VideoCopy{QRect(0, 0, 240, 300), QRect(0, 0, 240, 300)};
        // Even the slightest transparency needs blending with what lies beneath, which a plain
        // copy cannot do.
        QTest::newRow("faded") << still << item << true << viewport << 0.99 << VideoClip{}
                               << picture << Way::Drawn << none;
        QTest::newRow("filling the window, faded")
            << filling << window << true << viewport << 0.99 << VideoClip{} << QSize(480, 300)
            << Way::Drawn << none;
        QTest::newRow("scaled") << QMatrix4x4(windowProjection(window) * placed({40, 30}, 0.75))
                                << item << true << viewport << 1.0 << VideoClip{} << picture
                                << Way::Drawn << none;
        QTest::newRow("turned a quarter turn")
            << QMatrix4x4(windowProjection(window) * placed({220, 30}, 1, 90)) << item << true
            << viewport << 1.0 << VideoClip{} << picture << Way::Drawn << none;
        // The half turn about (360, 210) covers exactly the rectangle of the upright item at (40,
        // 30), so the covered area alone cannot tell the two apart; the matrix's signs must.
        QTest::newRow("turned a half turn")
            << QMatrix4x4(windowProjection(window) * placed({360, 210}, 1, 180)) << item << true
            << viewport << 1.0 << VideoClip{} << picture << Way::Drawn << none;
        // The item fills its target exactly and the picture fits, so the false intoWindow is what
        // forces Drawn here.
        QTest::newRow("into a layer")
            << QMatrix4x4(windowProjection(item) * placed({0, 0})) << item << false << all << 1.0
            << VideoClip{} << picture << Way::Drawn << none;
        // A non-zero second member of the clip forces Drawn, with or without a rectangle beside
        // it, as the next row shows.
        QTest::newRow("clipped by a turned shape")
            << still << item << true << viewport << 1.0 << VideoClip{{}, 1} << picture << Way::Drawn
            << none;
        QTest::newRow("clipped by a turned shape and a rectangle")
            << still << item << true << viewport << 1.0 << VideoClip{viewport, 1} << picture
            << Way::Drawn << none;
        // 160 x 90 pixels would have to be stretched over 320 x 180, and a copy does not scale.
        QTest::newRow("a picture smaller than the item")
            << still << item << true << viewport << 1.0 << VideoClip{} << QSize(160, 90)
            << Way::Drawn << none;
    }

    void theWayShowsWhatTheSceneWouldDraw()
    {
        QFETCH(QMatrix4x4, matrix);
        QFETCH(QSizeF, itemSize);
        QFETCH(bool, intoWindow);
        // This and the fetched picture hide the constants of the same name above, so the row's own
        // values are used from here on.
        QFETCH(QRect, viewport);
        QFETCH(qreal, opacity);
        QFETCH(VideoClip, clip);
        QFETCH(QSize, picture);
        QFETCH(Way, way);
        QFETCH(VideoCopy, copy);

        const VideoPlacement placement =
            placeVideo({matrix, itemSize, intoWindow, viewport, opacity, clip}, picture);
        QCOMPARE(placement.way, way);
        if (way != Way::Drawn) {
            QCOMPARE(placement.copy.source, copy.source);
            QCOMPARE(placement.copy.target, copy.target);
        }
    }
};

QUORVEL_TEST_MAIN(TestVideoPlacement)
#include "tst_video_placement.moc"
