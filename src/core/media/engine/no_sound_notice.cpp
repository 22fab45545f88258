#include "core/media/engine/no_sound_notice.h"

#include "core/media/engine/player_log.h"

#include <atomic>

bool NoSoundNotice::take(const QString &module, const QString &text)
{
    // The engine's words when none of its audio outputs opens (mpv 0.35's player core).
    if (module != QLatin1String("cplayer") ||
        !text.startsWith(QLatin1String("Could not open/initialize audio device")))
        return false;
    static std::atomic_bool said{false};
    if (!said.exchange(true))
        qCWarning(lcPlayer) << "no audio output could be opened; lessons play without sound";
    return true;
}
