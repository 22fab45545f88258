// The settings box: opening a box file of 100,000 frames, and how long a write keeps the
// calling (UI) thread busy while the writer thread takes the disk work.
// Targets: open under 50 ms; under 50 µs per write on the calling thread.

#include "box.h"
#include "box_frame.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int frameCount = 100'000;

// frameCount frames spread over `keys` keys, alternating text and yes/no values.
QByteArray boxFile(int keys)
{
    QByteArray bytes;
    for (int n = 0; n < frameCount; ++n) {
        const BoxKey key(QStringLiteral("key%1").arg(n % keys));
        bytes += n % 2 ? BoxFrame::encode(key, BoxValue(n % 4 == 1))
                       : BoxFrame::encode(key, BoxValue(QStringLiteral("ff%1").arg(n, 6, 16)));
    }
    return bytes;
}

void openBoxOf100000Frames(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("settings.box")));
    if (!file.open(QIODevice::WriteOnly) || file.write(boxFile(int(state.range(0)))) < 0) {
        state.SkipWithError("cannot write the box file");
        return;
    }
    file.close();

    for (auto _ : state) {
        auto opened = Box::open(dir.path(), QStringLiteral("settings"));
        if (opened.status != Box::OpenStatus::Opened) {
            state.SkipWithError(qPrintable(opened.error));
            return;
        }
        benchmark::DoNotOptimize(opened.box->size());
        state.PauseTiming();
        opened.box.reset();
        state.ResumeTiming();
    }
    state.counters["live entries"] = double(state.range(0));
}

void writeOnTheCallingThread(benchmark::State &state)
{
    QTemporaryDir dir;
    auto opened = Box::open(dir.path(), QStringLiteral("settings"));
    if (opened.status != Box::OpenStatus::Opened) {
        state.SkipWithError(qPrintable(opened.error));
        return;
    }
    Box &box = *opened.box;
    // What the appearance settings do: an accent colour, then the brightness.
    quint32 n = 0;
    for (auto _ : state) {
        if (++n % 2)
            box.put(QStringLiteral("color"), QString::number(0xff000000u | n, 16));
        else
            box.put(QStringLiteral("isDark"), n % 4 == 0);
    }
    QElapsedTimer untilDurable;
    untilDurable.start();
    if (!box.flush())
        state.SkipWithError("a write failed");
    state.counters["ms until all durable"] = double(untilDurable.elapsed());
}

} // namespace

BENCHMARK(openBoxOf100000Frames)->Arg(2)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeOnTheCallingThread)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
