// Feeds arbitrary bytes to the WebVTT reader and asks the timeline of what it accepts. Beyond not
// crashing, the cues must keep the reader's promises: sorted by start, each ending after it
// starts, each text within its bound, never more than the cue bound.

#include "domain/models/cue_timeline.h"
#include "domain/models/web_vtt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const WebVtt::Result result = WebVtt::parse(file);
    const auto *cues = std::get_if<QList<WebVttCue>>(&result);
    if (!cues) {
        if (std::get<QString>(result).isEmpty())
            std::abort();
        return 0;
    }
    if (cues->size() > WebVtt::maxCues)
        std::abort();
    qint64 previousStart = 0;
    for (const WebVttCue &cue : *cues) {
        if (cue.startMs < previousStart || cue.endMs <= cue.startMs ||
            cue.text.size() > WebVtt::maxCueChars)
            std::abort();
        previousStart = cue.startMs;
    }
    const CueTimeline timeline(*cues);
    // A few questions: a thousand overlapping cues would make each one long.
    for (const WebVttCue &cue : cues->first(std::min<qsizetype>(cues->size(), 64))) {
        if (!timeline.textAt(cue.startMs).contains(cue.text))
            std::abort();
    }
    return 0;
}
