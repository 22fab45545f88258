// Feeds arbitrary bytes to the reader of Vimeo's text track replies. Beyond not crashing,
// whatever it accepts must hold only tracks of the two kinds, with a language and an https link.

#include "vimeo_text_tracks_reply.h"

#include <QUrl>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const VimeoTextTracksReply::Result result = VimeoTextTracksReply::parse(body);
    const auto *read = std::get_if<VimeoTextTracksReply::Tracks>(&result);
    if (!read) {
        if (std::get<QString>(result).isEmpty())
            std::abort();
        return 0;
    }
    if (read->tracks.size() > VimeoTextTracksReply::maxTracks)
        std::abort();
    for (const VimeoTextTrack &track : read->tracks) {
        if ((track.kind != QLatin1String("captions") && track.kind != QLatin1String("subtitles")) ||
            track.language.isEmpty() || QUrl(track.link).scheme() != QLatin1String("https"))
            std::abort();
    }
    return 0;
}
