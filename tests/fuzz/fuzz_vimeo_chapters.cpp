// Feeds arbitrary bytes to the reader of Vimeo's chapters replies. Beyond not crashing, whatever
// it accepts must be a bounded list of chapters by timecode, each within the bounds the player
// converts safely, and a refusal must say why.

#include "vimeo_chapters_reply.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const VimeoChaptersReply::Result result = VimeoChaptersReply::parse(body);
    const auto *read = std::get_if<QList<VideoChapter>>(&result);
    if (!read) {
        if (std::get<QString>(result).isEmpty())
            std::abort();
        return 0;
    }
    if (read->size() > VimeoChaptersReply::maximumChapters)
        std::abort();
    qint64 previous = 0;
    for (const VideoChapter &chapter : *read) {
        if (chapter.timecode < previous || chapter.timecode > 1'000'000'000 ||
            chapter.title.size() > VimeoChaptersReply::maximumTitleLength)
            std::abort();
        previous = chapter.timecode;
    }
    return 0;
}
