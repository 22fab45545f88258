#include "core/media/video/video_placement.h"

#include <cmath>

namespace {

// A point in normalized device coordinates on the framebuffer, in pixels.
QPointF onViewport(const QPointF &device, const QRect &viewport)
{
    return {viewport.x() + (device.x() + 1) / 2 * viewport.width(),
            viewport.y() + (device.y() + 1) / 2 * viewport.height()};
}

} // namespace

VideoPlacement placeVideo(const VideoScene &scene, const QSize &picture)
{
    const VideoPlacement drawn;
    if (!scene.intoWindow || scene.opacity < 1 || scene.clip.stencil)
        return drawn;
    const QMatrix4x4 &m = scene.matrix;
    // Neither turned nor slanted, and without perspective.
    if (!qFuzzyIsNull(m(0, 1)) || !qFuzzyIsNull(m(1, 0)) || !qFuzzyIsNull(m(3, 0)) ||
        !qFuzzyIsNull(m(3, 1)) || !qFuzzyCompare(m(3, 3), 1.0f))
        return drawn;
    const QPointF topLeft = onViewport(m.map(QPointF(0, 0)), scene.viewport);
    const QPointF bottomRight =
        onViewport(m.map(QPointF(scene.itemSize.width(), scene.itemSize.height())), scene.viewport);
    // Upright and unmirrored: the item's top is above its bottom (a higher row), its left left
    // of its right. Its size is the picture's to within the rounding up of the picture's size.
    const qreal width = bottomRight.x() - topLeft.x();
    const qreal height = topLeft.y() - bottomRight.y();
    if (width <= 0 || height <= 0 || std::abs(width - picture.width()) >= 1 ||
        std::abs(height - picture.height()) >= 1)
        return drawn;

    const QRect target(QPoint(int(std::lround(topLeft.x())), int(std::lround(bottomRight.y()))),
                       picture);
    QRect shown = target & scene.viewport;
    if (scene.clip.scissor)
        shown &= *scene.clip.scissor;
    if (shown.isEmpty())
        return {VideoPlacement::Way::Copied, {}};
    // Rows of the framebuffer count from the bottom, the picture's from its top.
    const QRect source(shown.x() - target.x(),
                       target.y() + target.height() - shown.y() - shown.height(), shown.width(),
                       shown.height());
    const bool whole = target == scene.viewport && shown == target;
    return {whole ? VideoPlacement::Way::Straight : VideoPlacement::Way::Copied, {source, shown}};
}
