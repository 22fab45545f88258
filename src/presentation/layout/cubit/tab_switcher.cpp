/*
 * Moves the selection and the visible position separately: animateTo() sets the index at once,
 * then the animation feeds setOffset() until the position arrives.
 */
#include "presentation/layout/cubit/tab_switcher.h"

#include <QPointF>

TabSwitcher::TabSwitcher(int length, int initialIndex, QObject *parent)
    : QObject(parent), m_length(length), m_index(initialIndex), m_offset(initialIndex)
{
    m_animation.setEasingCurve(easeCurve());
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOffset(value.toReal()); });
}

QEasingCurve TabSwitcher::easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

void TabSwitcher::animateTo(int index, std::chrono::milliseconds duration)
{
    if (index < 0 || index >= m_length)
        return;
    // Stopped first, so that an older slide cannot go on moving the offset when the early return
    // below is taken.
    m_animation.stop();
    if (m_index != index) {
        m_index = index;
        emit indexChanged();
    }
    if (m_offset == index)
        return;
    // Starts from where the pages are now: turning back to tab 0 at offset 1.4 slides from 1.4,
    // without a jump.
    m_animation.setStartValue(m_offset);
    m_animation.setEndValue(qreal(index));
    m_animation.setDuration(int(duration.count()));
    m_animation.start();
}

void TabSwitcher::setOffset(qreal offset)
{
    if (m_offset == offset)
        return;
    m_offset = offset;
    emit offsetChanged();
}
