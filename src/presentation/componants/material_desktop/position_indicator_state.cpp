/*
 * Holds the last reported position and duration and joins them into one text whenever it is read;
 * textChanged() tells QML to read again. Reports count until detach(), after which nothing
 * attaches the object again.
 */
#include "position_indicator_state.h"

#include "time_text.h"

PositionIndicatorState::PositionIndicatorState(QObject *parent) : QObject(parent) {}

QString PositionIndicatorState::text() const
{
    return TimeText::format(m_position, m_duration) + QStringLiteral(" / ") +
           TimeText::format(m_duration, m_duration);
}

void PositionIndicatorState::start(qint64 position, qint64 duration)
{
    if (!m_attached)
        return;
    m_position = position;
    m_duration = duration;
    emit textChanged();
}

void PositionIndicatorState::positionReported(qint64 position)
{
    if (!m_attached)
        return;
    m_position = position;
    emit textChanged();
}

void PositionIndicatorState::durationReported(qint64 duration)
{
    if (!m_attached)
        return;
    m_duration = duration;
    emit textChanged();
}

void PositionIndicatorState::detach()
{
    // No signal is sent, and the text keeps its last values.
    m_attached = false;
}
