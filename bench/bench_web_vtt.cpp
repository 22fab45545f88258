// Reading a two-hour lesson's captions: a WebVTT file of 2,000 cues (a line every 3.6 s, some of
// two lines, with markup and character references) into its cues, and the timeline the view asks
// at every position report. Parsed on the UI thread when a track is chosen, so the target is a
// frame's budget: under 16 ms for the whole file. Also the largest file the parser takes (8 MiB)
// and the timeline's answer for one position.

#include "domain/models/cue_timeline.h"
#include "domain/models/web_vtt.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray timestamp(qint64 ms)
{
    return QString::asprintf("%02lld:%02lld:%02lld.%03lld", ms / 3'600'000, ms / 60'000 % 60,
                             ms / 1000 % 60, ms % 1000)
        .toLatin1();
}

// `cues` cues of `lineChars` characters, one every 3.6 s.
QByteArray captions(int cues, int lineChars)
{
    QByteArray file = "WEBVTT\n\n";
    const QByteArray words = QByteArray("the &amp; <i>worked</i> example shows the idea ")
                                 .repeated(1 + lineChars / 40)
                                 .left(lineChars);
    for (int cue = 0; cue < cues; ++cue) {
        const qint64 start = qint64(cue) * 3600;
        file += QByteArray::number(cue + 1) + '\n' + timestamp(start) + " --> " +
                timestamp(start + 3400) + '\n' + words + '\n';
        if (cue % 3 == 0)
            file += "<v Teacher>and a second line of the same cue</v>\n";
        file += '\n';
    }
    return file;
}

void parseTwoHoursOfCaptions(benchmark::State &state)
{
    const QByteArray file = captions(2000, 60);
    for (auto _ : state) {
        const WebVtt::Result cues = WebVtt::parse(file);
        const auto *read = std::get_if<QList<WebVttCue>>(&cues);
        if (!read || read->size() != 2000)
            state.SkipWithError("the file did not parse");
        benchmark::DoNotOptimize(cues);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
    state.counters["file KiB"] = double(file.size()) / 1024;
}
BENCHMARK(parseTwoHoursOfCaptions)->Unit(benchmark::kMillisecond);

void parseTheLargestFileTaken(benchmark::State &state)
{
    // Long cues up to the size bound: the parser's worst case that is still read.
    QByteArray file = captions(20000, 380);
    file.truncate(WebVtt::maxBytes);
    for (auto _ : state) {
        const WebVtt::Result cues = WebVtt::parse(file);
        benchmark::DoNotOptimize(cues);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
    state.counters["file KiB"] = double(file.size()) / 1024;
}
BENCHMARK(parseTheLargestFileTaken)->Unit(benchmark::kMillisecond);

void timelineOfTwoHours(benchmark::State &state)
{
    const CueTimeline timeline(std::get<QList<WebVttCue>>(WebVtt::parse(captions(2000, 60))));
    qint64 ms = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(timeline.textAt(ms));
        ms = (ms + 250) % (2 * 3'600'000);
    }
}
BENCHMARK(timelineOfTwoHours);

} // namespace

BENCHMARK_MAIN();
