// Feeds arbitrary bytes to the reader of Vimeo's video replies. Beyond not crashing, whatever it
// accepts must hold only renditions with a quality other than 0.

#include "vimeo_files_reply.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const VimeoFilesReply::Result result = VimeoFilesReply::parse(body);
    if (const auto *renditions = std::get_if<QList<VideoQalityUrl>>(&result)) {
        for (const VideoQalityUrl &rendition : *renditions) {
            if (rendition.quality() == 0)
                std::abort();
        }
    } else if (std::get<QString>(result).isEmpty()) {
        std::abort();
    }
    return 0;
}
