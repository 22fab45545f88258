#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// One text track of a Vimeo video: its kind ("captions" or "subtitles"), its language tag
// ("en", "ar-EG"), its name as the uploader gave it, whether it is the uploader's default, and
// the https link of its WebVTT file.
struct VimeoTextTrack
{
    QString kind;
    QString language;
    QString name;
    bool active = false;
    QString link;

    friend bool operator==(const VimeoTextTrack &, const VimeoTextTrack &) = default;
};

// Reads the text tracks out of a Vimeo "texttracks" reply: the top-level object's "data" list.
// A track of another kind, without a language or link, or whose link is not https is left out
// (the last are counted, to be told); a reply that is not such an object fails whole.
namespace VimeoTextTracksReply {

inline constexpr qsizetype maxTracks = 64;

struct Tracks
{
    QList<VimeoTextTrack> tracks;
    int refusedLinks = 0;
};

// The usable tracks in the reply's order, or the error that stopped the reading.
using Result = std::variant<Tracks, QString>;

Result parse(const QByteArray &body);

} // namespace VimeoTextTracksReply
