#pragma once

#include <QList>
#include <QtGlobal>
#include <qnamespace.h>

#include <optional>

// What a key pressed over the controls asks of the player. Held keys fire again on each repeat;
// a key with Control, Shift, Alt or Meta held does nothing, so that the window's own shortcuts
// keep working.
struct PlayerAction
{
    enum Kind {
        Play,
        Pause,
        PlayOrPause,
        Next,
        Previous,
        Seek,
        SetVolume,
        ToggleFullscreen,
        ExitFullscreen,
        // The lesson speed (PlaybackSpeed): a step down, a step up, back to normal.
        Slower,
        Faster,
        NormalSpeed,
    };

    Kind kind;
    // The target of Seek (microseconds, not clamped: the player deals with both ends).
    qint64 position = 0;
    // The new volume of SetVolume, 0–100.
    double volume = 0;

    bool operator==(const PlayerAction &) const = default;
};

namespace PlayerShortcuts {

// `position` and `volume` are the player's at the moment of the press; `chapterStarts` the
// lesson's chapters in order, for Page Up and Page Down (which do nothing without a chapter
// that way).
std::optional<PlayerAction> actionFor(int key, Qt::KeyboardModifiers modifiers, qint64 position,
                                      double volume, const QList<qint64> &chapterStarts = {});

} // namespace PlayerShortcuts
