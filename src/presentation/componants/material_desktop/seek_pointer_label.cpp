/*
 * Works out the time under the pointer, its text and the label's left edge from values the view
 * writes in. The setters share one helper that emits the common signal only on a real change, and
 * the results are computed at each read, so the order of writes does not matter.
 */
#include "seek_pointer_label.h"

#include "time_text.h"

#include <algorithm>
#include <cmath>

SeekPointerLabel::SeekPointerLabel(QObject *parent) : QObject(parent) {}

template <typename T> void SeekPointerLabel::assign(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    emit changed();
}

void SeekPointerLabel::setTrackWidth(qreal width)
{
    assign(m_trackWidth, width);
}

void SeekPointerLabel::setSideRoom(qreal room)
{
    assign(m_sideRoom, room);
}

void SeekPointerLabel::setLabelWidth(qreal width)
{
    assign(m_labelWidth, width);
}

void SeekPointerLabel::setPointerFraction(qreal fraction)
{
    assign(m_pointerFraction, fraction);
}

void SeekPointerLabel::setDuration(qint64 duration)
{
    assign(m_duration, duration);
}

void SeekPointerLabel::setActive(bool active)
{
    assign(m_active, active);
}

qint64 SeekPointerLabel::time() const
{
    return std::llround(qreal(m_duration) * m_pointerFraction);
}

QString SeekPointerLabel::text() const
{
    return TimeText::format(time(), m_duration);
}

qreal SeekPointerLabel::x() const
{
    // With a track of 400, 16 of room and a label of 60, the left edge stays within -16 and 356:
    // the start of the track would centre it at -30, so it stops at -16. std::clamp needs its
    // bounds in order, hence the test before it.
    const qreal left = -m_sideRoom;
    const qreal right = m_trackWidth + m_sideRoom - m_labelWidth;
    const qreal centred = m_trackWidth * m_pointerFraction - m_labelWidth / 2;
    // A label wider than the picture starts at its left edge, as text does.
    return right < left ? left : std::clamp(centred, left, right);
}
