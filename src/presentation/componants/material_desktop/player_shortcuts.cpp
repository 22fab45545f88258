/*
 * Translates a key press into the action it asks for, without touching the player: the caller
 * passes in the current position, volume and chapter starts and carries out the result. An empty
 * result means the key asks for nothing here. Seek and volume actions carry the finished target,
 * not a step, so they hold for the values passed in.
 */
#include "player_shortcuts.h"

#include "chapter_steps.h"
#include "material_desktop_video_controls_theme_data.h"
#include "volume_steps.h"

namespace PlayerShortcuts {

std::optional<PlayerAction> actionFor(int key, Qt::KeyboardModifiers modifiers, qint64 position,
                                      double volume, const QList<qint64> &chapterStarts)
{
    // The keypad flag comes with arrow keys on some keyboards and is no chord.
    constexpr Qt::KeyboardModifiers chords =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    // Tests the four chord flags alone, so an arrow key with just the keypad flag passes, while
    // Shift+Left ends here.
    if (modifiers & chords)
        return std::nullopt;

    using Theme = MaterialDesktopVideoControlsThemeData;
    // The sum may fall outside the lesson: a 2 s step back from 1 s gives -1'000'000.
    const auto seekBy = [position](qint64 step) {
        return PlayerAction{PlayerAction::Seek, position + step};
    };
    // Without a chapter that way there is no action at all, rather than a seek to 0.
    const auto seekTo = [](std::optional<qint64> target) -> std::optional<PlayerAction> {
        if (!target)
            return std::nullopt;
        return PlayerAction{PlayerAction::Seek, *target};
    };
    // The 0 fills `position`, which comes before `volume` in the struct and means nothing for
    // SetVolume.
    const auto volumeTo = [](double target) {
        return PlayerAction{PlayerAction::SetVolume, 0, target};
    };

    // The player's rows in KeyboardMap::all() list these same codes, so a key added or removed
    // here needs its row changed there.
    switch (key) {
    case Qt::Key_MediaPlay:
        return PlayerAction{PlayerAction::Play};
    case Qt::Key_MediaPause:
        return PlayerAction{PlayerAction::Pause};
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_Space:
        return PlayerAction{PlayerAction::PlayOrPause};
    case Qt::Key_MediaNext:
        return PlayerAction{PlayerAction::Next};
    case Qt::Key_MediaPrevious:
        return PlayerAction{PlayerAction::Previous};
    case Qt::Key_J:
        return seekBy(-Theme::longSeekStepUs);
    case Qt::Key_I:
        return seekBy(Theme::longSeekStepUs);
    case Qt::Key_Left:
        return seekBy(-Theme::shortSeekStepUs);
    case Qt::Key_Right:
        return seekBy(Theme::shortSeekStepUs);
    case Qt::Key_PageUp:
        return seekTo(ChapterSteps::previousStart(chapterStarts, position));
    case Qt::Key_PageDown:
        return seekTo(ChapterSteps::nextStart(chapterStarts, position));
    case Qt::Key_Up:
        return volumeTo(VolumeSteps::louder(volume));
    case Qt::Key_Down:
        return volumeTo(VolumeSteps::quieter(volume));
    case Qt::Key_F:
        return PlayerAction{PlayerAction::ToggleFullscreen};
    case Qt::Key_Escape:
        return PlayerAction{PlayerAction::ExitFullscreen};
    case Qt::Key_BracketLeft:
        return PlayerAction{PlayerAction::Slower};
    case Qt::Key_BracketRight:
        return PlayerAction{PlayerAction::Faster};
    case Qt::Key_Backspace:
        return PlayerAction{PlayerAction::NormalSpeed};
    default:
        return std::nullopt;
    }
}

} // namespace PlayerShortcuts
