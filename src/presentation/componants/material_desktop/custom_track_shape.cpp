/*
 * Computes the rectangle of a full-width slider track.
 */
#include "custom_track_shape.h"

QRectF CustomTrackShape::getPreferredRect(const QRectF &box, const QPointF &offset,
                                          qreal trackHeight)
{
    // Half the spare height goes above: box 20, track 4 gives offset.y() + 8.
    const qreal top = offset.y() + (box.height() - trackHeight) / 2;
    return {offset.x(), top, box.width(), trackHeight};
}
