/*
 * Keeps the volume button's icon, slider and mute in step with the volume the player reports.
 * Input does not change the stored volume: it goes out as a request, and the value shown moves
 * only when a report comes back. Muting is remembered here, together with the volume to return to.
 */
#include "volume_button_state.h"

#include "material_desktop_video_controls_theme_data.h"
#include "volume_steps.h"

namespace {

const MaterialDesktopVideoControlsThemeData &theme()
{
    return MaterialDesktopVideoControlsThemeData::instance();
}

} // namespace

VolumeButtonState::VolumeButtonState(QObject *parent) : QObject(parent) {}

VolumeButtonState::Icon VolumeButtonState::icon() const
{
    if (m_volume == 0)
        return Icon::Off;
    // Exactly 50 already counts as high.
    return m_volume < 50 ? Icon::Low : Icon::High;
}

double VolumeButtonState::sliderValue() const
{
    return qBound(0.0, m_volume, 100.0);
}

QString VolumeButtonState::valueText() const
{
    if (icon() == Icon::Off)
        return QStringLiteral("Muted");
    return QStringLiteral("%1 %").arg(qRound(sliderValue()));
}

qreal VolumeButtonState::sliderAreaWidth() const
{
    return m_hovering ? theme().m_volumeSliderAreaShownWidth
                      : theme().m_volumeSliderAreaHiddenWidth;
}

void VolumeButtonState::volumeReported(double volume)
{
    if (!m_attached)
        return;
    m_volume = volume;
    emit changed();
}

void VolumeButtonState::iconPressed()
{
    if (!m_attached)
        return;
    if (m_muted) {
        m_muted = false;
        emit volumeRequested(m_volumeBeforeMute);
    } else if (m_volume != 0) {
        // Saved before the request goes out, since a directly connected listener could report 0
        // back at once and overwrite m_volume. From 70, one press asks for 0 and the next for 70.
        m_volumeBeforeMute = m_volume;
        m_muted = true;
        emit volumeRequested(0);
    } else {
        // Silence the button did not make: unmuting has nothing to go back to, so full volume.
        m_volumeBeforeMute = 100;
        emit volumeRequested(100);
    }
    emit changed();
}

void VolumeButtonState::sliderMoved(double value)
{
    if (!m_attached)
        return;
    emit volumeRequested(value);
    // Moving the slider ends a mute, so the next icon press goes by the reported volume instead of
    // restoring the saved one.
    m_muted = false;
    emit changed();
}

void VolumeButtonState::valueWritten(double value)
{
    const double volume = qBound(0.0, value, 100.0);
    // Filters out the slider's own value written back. At 40, a write of 40.3 is dropped and 41 is
    // requested; a volume of 130 shows as 100, and writing that 100 back does not lower it.
    if (qAbs(volume - sliderValue()) >= 0.5)
        sliderMoved(volume);
}

void VolumeButtonState::wheelTurned(qreal angleDeltaY)
{
    // Steps from the reported volume, not from the bounded slider value.
    if (m_attached && angleDeltaY != 0)
        emit volumeRequested(VolumeSteps::steppedBy(m_volume, angleDeltaY));
}

void VolumeButtonState::pointerEntered()
{
    if (!m_attached)
        return;
    m_hovering = true;
    emit changed();
}

void VolumeButtonState::pointerExited()
{
    if (!m_attached)
        return;
    m_hovering = false;
    emit changed();
}

void VolumeButtonState::detach()
{
    m_attached = false;
}
