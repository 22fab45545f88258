#pragma once

#include "core/media/engine/mpv_engine_interface.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// What the player's own protocol may read: only the sources handed to the player, each under a
// random link of that protocol, so no link from the network or from inside a media file can
// name one. The protocol is not one of the links `MediaPlayer::open` takes (https alone).
class MediaSources
{
public:
    static constexpr const char *protocol = "quorvel-sealed";
    // Makes a new reader each time the engine opens the media, on one of the engine's threads.
    using Factory = std::function<std::unique_ptr<MpvByteSource>()>;

    // `damaged` is invoked on `receiver`'s thread, once per source, the first time its bytes
    // cannot be read. The receiver must call forget() before it goes.
    MediaSources(QObject *receiver, const char *damaged);
    ~MediaSources();
    MediaSources(const MediaSources &) = delete;
    MediaSources &operator=(const MediaSources &) = delete;

    // The link that reads the source; it replaces the earlier one (a player plays one media at
    // a time).
    QString add(Factory factory);
    MpvByteSourceOpener opener() const;
    void forget();

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};
