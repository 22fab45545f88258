/*
 * Runs the controls layer as a small state machine driven by two timers. Pointer, key and focus
 * events show the bars and start the hide wait; when it ends the layer turns invisible, and a
 * second timer removes the bars after the fade. Clicks, wheel turns, drags and shortcuts become
 * request signals for the view, except speed changes, which go straight to the shared
 * PlaybackSpeed.
 */
#include "video_controls_state.h"

#include "chapter_steps.h"
#include "core/utils/app_clock.h"
#include "core/utils/app_timer.h"
#include "material_desktop_video_controls_theme_data.h"
#include "player_shortcuts.h"
#include "presentation/player/playback_speed.h"
#include "volume_steps.h"

namespace {

const MaterialDesktopVideoControlsThemeData &theme()
{
    return MaterialDesktopVideoControlsThemeData::instance();
}

} // namespace

// Mounted and visible start from the same theme flag so that they agree. No timer starts here, so
// bars shown at the start stay until some event hides them or starts the wait.
VideoControlsState::VideoControlsState(QObject *parent)
    : QObject(parent), m_mount(theme().m_controlsShownAtStart),
      m_visible(theme().m_controlsShownAtStart), m_lastTapTime(AppClock::now()),
      m_hideTimer(AppTimer::create(this)), m_fadeTimer(AppTimer::create(this))
{
    connect(m_hideTimer, &AppTimer::timeout, this, &VideoControlsState::hide);
    // The bars go once the layer has faded out, not when the fade starts.
    connect(m_fadeTimer, &AppTimer::timeout, this, [this] {
        // Only a layer that is still hidden loses its bars; one shown again keeps them.
        if (!m_visible)
            setMount(false);
    });
}

void VideoControlsState::setBuffering(bool buffering)
{
    if (!m_attached || buffering == m_buffering)
        return;
    m_buffering = buffering;
    emit bufferingChanged();
}

void VideoControlsState::setPlaylist(const QStringList &playlist)
{
    if (!m_attached || playlist == m_playlist)
        return;
    m_playlist = playlist;
    emit playlistChanged();
}

SubtitlePadding VideoControlsState::subtitlePadding() const
{
    SubtitlePadding padding;
    // The shift is added to the base bottom padding of 24, so an offset of 40 would give 64.
    if (m_subtitleRaised)
        padding.bottom += theme().m_subtitleVerticalShiftOffset;
    return padding;
}

bool VideoControlsState::skipButtonsShown() const
{
    return !theme().m_skipButtonsNeedList || m_playlist.size() >= 2;
}

void VideoControlsState::setFocusInBars(bool inside)
{
    if (!m_attached || inside == m_focusInBars)
        return;
    m_focusInBars = inside;
    emit focusInBarsChanged();
    // Taking the focus only cancels the wait. Leaving starts a full new one, and the flag is
    // already cleared by then, which showForAWhile() needs to start the timer.
    if (inside)
        m_hideTimer->stop();
    showForAWhile();
}

void VideoControlsState::pointerMoved()
{
    if (m_attached)
        showForAWhile();
}

void VideoControlsState::showForAWhile()
{
    // The bars must exist before the layer is made visible, so mountChanged goes out ahead of
    // visibleChanged.
    setMount(true);
    setVisible(true);
    raiseSubtitle(true);
    if (!m_focusInBars)
        m_hideTimer->start(std::chrono::milliseconds(theme().m_autoHideDelayMs), false);
}

void VideoControlsState::pointerHovered(qreal x, qreal y)
{
    const QPointF point(x, y);
    // An empty m_lastHover equals no point, so the first report after creation or after an exit
    // counts as a movement.
    if (m_lastHover == point)
        return;
    m_lastHover = point;
    pointerMoved();
}

void VideoControlsState::pointerExited()
{
    if (!m_attached)
        return;
    // Forgotten even while the focus keeps the bars up, so that coming back at the very same point
    // shows the controls again.
    m_lastHover.reset();
    if (m_focusInBars)
        return;
    m_hideTimer->stop();
    hide();
}

void VideoControlsState::seekStarted()
{
    if (m_attached)
        m_hideTimer->stop();
}

void VideoControlsState::seekEnded()
{
    // With the focus in the bars no wait starts here; it starts when the focus leaves them.
    if (m_attached && !m_focusInBars)
        m_hideTimer->start(std::chrono::milliseconds(theme().m_autoHideDelayMs), false);
}

void VideoControlsState::clickReleased()
{
    if (!m_attached)
        return;
    const auto now = AppClock::now();
    // Each click is measured against the one just before it, so three quick clicks ask for two
    // toggles.
    if (theme().m_doubleClickTogglesFullscreen &&
        now - m_lastTapTime < std::chrono::milliseconds(theme().m_doubleClickMs))
        emit fullscreenToggleRequested();
    m_lastTapTime = now;
}

void VideoControlsState::dragMoved(qreal verticalDelta)
{
    // Moving up is louder, as a wheel turned away from the user is.
    wheelTurned(-verticalDelta);
}

void VideoControlsState::wheelTurned(qreal angleDeltaY)
{
    // m_volume is not changed here: it follows when the view writes the player's value back. A
    // delta of 0, as from a purely sideways turn, asks nothing.
    if (m_attached && theme().m_wheelAndDragChangeVolume && angleDeltaY != 0)
        emit volumeRequested(VolumeSteps::steppedBy(m_volume, angleDeltaY));
}

bool VideoControlsState::keyPressed(int key, int modifiers)
{
    if (!m_attached)
        return false;
    // Shift is left out, so a shifted key still shows the bars. A modifier pressed alone is
    // recognised by its key, since its own press need not carry its modifier flag.
    constexpr int chords = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool modifierAlone = key == Qt::Key_Shift || key == Qt::Key_Control ||
                               key == Qt::Key_Alt || key == Qt::Key_Meta || key == Qt::Key_AltGr;
    if (!(modifiers & chords) && !modifierAlone)
        showForAWhile();
    const auto action =
        PlayerShortcuts::actionFor(key, Qt::KeyboardModifiers(modifiers), m_position, m_volume,
                                   ChapterSteps::startsOf(m_chapters));
    // A key without an action has already shown the controls by now, but false tells the caller
    // that it was not used.
    if (!action)
        return false;
    switch (action->kind) {
    case PlayerAction::Play:
        emit playRequested();
        break;
    case PlayerAction::Pause:
        emit pauseRequested();
        break;
    case PlayerAction::PlayOrPause:
        emit playOrPauseRequested();
        break;
    case PlayerAction::Next:
        emit nextRequested();
        break;
    case PlayerAction::Previous:
        emit previousRequested();
        break;
    case PlayerAction::Seek:
        emit seekRequested(action->position);
        break;
    case PlayerAction::SetVolume:
        emit volumeRequested(action->volume);
        break;
    case PlayerAction::ToggleFullscreen:
        emit fullscreenToggleRequested();
        break;
    case PlayerAction::ExitFullscreen:
        emit fullscreenExitRequested();
        break;
    case PlayerAction::Slower:
        PlaybackSpeed::instance()->slower();
        break;
    case PlayerAction::Faster:
        PlaybackSpeed::instance()->faster();
        break;
    case PlayerAction::NormalSpeed:
        PlaybackSpeed::instance()->reset();
        break;
    }
    return true;
}

void VideoControlsState::detach()
{
    if (!m_attached)
        return;
    // Raised subtitles would otherwise stay up over a picture that shows no bars.
    if (m_subtitleRaised)
        raiseSubtitle(false);
    // The subtitles are lowered first, while the controls still count as attached. Stopping both
    // timers then keeps a late timeout from hiding or unmounting anything.
    m_attached = false;
    m_hideTimer->stop();
    m_fadeTimer->stop();
}

void VideoControlsState::hide()
{
    // The bars stay mounted here; setVisible() starts the fade timer that removes them.
    setVisible(false);
    raiseSubtitle(false);
}

void VideoControlsState::setMount(bool mount)
{
    if (mount == m_mount)
        return;
    m_mount = mount;
    emit mountChanged();
}

void VideoControlsState::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Showing again in the middle of a fade must cancel the pending removal, or the bars would
    // vanish from a visible layer.
    if (visible)
        m_fadeTimer->stop();
    else
        m_fadeTimer->start(std::chrono::milliseconds(theme().m_controlsFadeMs), false);
    emit visibleChanged();
}

void VideoControlsState::raiseSubtitle(bool raised)
{
    // When the theme does not raise subtitles the flag stays as it is and no signal goes out.
    if (!theme().m_raiseSubtitles || raised == m_subtitleRaised)
        return;
    m_subtitleRaised = raised;
    emit subtitleRaisedChanged();
}
