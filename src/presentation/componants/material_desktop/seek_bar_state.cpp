#include "seek_bar_state.h"

#include "material_desktop_video_controls_theme_data.h"
#include "time_text.h"

#include <algorithm>
#include <cmath>

namespace {

const MaterialDesktopVideoControlsThemeData &theme()
{
    return MaterialDesktopVideoControlsThemeData::instance();
}

constexpr qint64 microsecondsPerSecond = 1'000'000;

// Whole milliseconds of both, so that a part of a millisecond never shows as progress.
qreal fractionOf(qint64 part, qint64 whole)
{
    const qint64 partMs = part / 1000;
    const qint64 wholeMs = whole / 1000;
    if (part == 0 || wholeMs == 0)
        return 0;
    return qBound(0.0, qreal(partMs) / qreal(wholeMs), 1.0);
}

} // namespace

SeekBarState::SeekBarState(QObject *parent) : QObject(parent) {}

void SeekBarState::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    emit widthChanged();
    emit changed();
}

qreal SeekBarState::positionPercent() const
{
    return fractionOf(m_position, m_duration);
}

qreal SeekBarState::bufferPercent() const
{
    return fractionOf(m_buffer, m_duration);
}

// Whole seconds, as the value text reads them, so a reader never hears a fraction.
qreal SeekBarState::shownSeconds() const
{
    return std::floor(qreal(shownPosition()) / microsecondsPerSecond);
}

qreal SeekBarState::durationSeconds() const
{
    return std::floor(qreal(m_duration) / microsecondsPerSecond);
}

QString SeekBarState::valueText() const
{
    return TimeText::format(shownPosition(), m_duration) + QStringLiteral(" of ") +
           TimeText::format(m_duration, m_duration);
}

qreal SeekBarState::trackHeight() const
{
    return m_hovering ? theme().m_seekTrackHoverHeight : theme().m_seekTrackHeight;
}

qreal SeekBarState::thumbSize() const
{
    return m_hovering || m_pressed ? theme().m_seekThumbSize : 0;
}

qreal SeekBarState::thumbX() const
{
    return (m_width - theme().m_seekThumbSize / 2) * shownFraction();
}

void SeekBarState::start(qint64 position, qint64 duration, qint64 buffer)
{
    if (!m_attached)
        return;
    m_position = position;
    m_duration = duration;
    m_buffer = buffer;
    emit changed();
}

void SeekBarState::positionReported(qint64 position)
{
    // While a pointer holds the bar, the bar follows the pointer, not the player.
    if (!m_attached || m_pressed)
        return;
    m_position = position;
    emit changed();
}

void SeekBarState::durationReported(qint64 duration)
{
    if (!m_attached)
        return;
    m_duration = duration;
    emit changed();
}

void SeekBarState::bufferReported(qint64 buffer)
{
    if (!m_attached)
        return;
    m_buffer = buffer;
    emit changed();
}

void SeekBarState::completedReported()
{
    // The last position report of a finished media is its end; the bar starts over instead.
    if (!m_attached)
        return;
    m_position = 0;
    emit changed();
}

void SeekBarState::pointerHovered(qreal x)
{
    if (!m_attached)
        return;
    m_hovering = true;
    m_pointerFraction = fractionAt(x);
    emit changed();
}

void SeekBarState::pointerExited()
{
    if (!m_attached)
        return;
    // A drag that strays off the bar still seeks to where the pointer was along it; the
    // hover ends with the drag.
    if (m_pressed) {
        m_exitedWhilePressed = true;
        return;
    }
    m_hovering = false;
    m_pointerFraction = 0;
    emit changed();
}

void SeekBarState::pointerPressed()
{
    if (!m_attached)
        return;
    emit seekStarted();
    m_pressed = true;
    emit changed();
}

void SeekBarState::pointerMoved(qreal x)
{
    if (!m_attached || !m_pressed)
        return;
    m_hovering = true;
    m_pointerFraction = fractionAt(x);
    emit changed();
}

void SeekBarState::pointerReleased()
{
    if (!m_attached || !m_pressed)
        return;
    emit seekEnded();
    m_pressed = false;
    const auto target = qint64(std::llround(double(m_duration) * m_pointerFraction));
    emit seekRequested(target);
    m_position = target;
    if (m_exitedWhilePressed) {
        m_exitedWhilePressed = false;
        m_hovering = false;
        m_pointerFraction = 0;
    }
    emit changed();
}

void SeekBarState::secondsChosen(qreal seconds)
{
    if (!m_attached || m_pressed || m_duration <= 0 || std::floor(seconds) == shownSeconds())
        return;
    const auto target =
        std::clamp(qint64(std::llround(seconds * microsecondsPerSecond)), qint64(0), m_duration);
    emit seekRequested(target);
    m_position = target;
    emit changed();
}

void SeekBarState::detach()
{
    m_attached = false;
}

qreal SeekBarState::fractionAt(qreal x) const
{
    return m_width > 0 ? qBound(0.0, x / m_width, 1.0) : 0;
}

qreal SeekBarState::shownFraction() const
{
    return m_pressed ? m_pointerFraction : positionPercent();
}

qint64 SeekBarState::shownPosition() const
{
    if (m_pressed)
        return qint64(std::llround(double(m_duration) * m_pointerFraction));
    // Within the slider's range, as the bar is drawn; a duration not known yet bounds nothing.
    const qint64 position = qMax(qint64(0), m_position);
    return m_duration > 0 ? qMin(position, m_duration) : position;
}
