// The lesson progress file: how long one save keeps the calling (UI) thread, and reading every
// lesson of a student for the grid. Target: a save well under a frame (16 ms), in practice under
// 1 ms, so it needs no thread of its own.

#include "data/sources/local/progress/progress_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void saveOnePosition(benchmark::State &state)
{
    QTemporaryDir dir;
    ProgressStore store(dir.filePath(QStringLiteral("progress.sqlite3")));
    store.open();
    qint64 position = 0;
    for (auto _ : state) {
        position += 5'000'000;
        benchmark::DoNotOptimize(store.save(QStringLiteral("41"), QStringLiteral("76979871"),
                                            {position, 1'200'000'000, false}));
    }
}
BENCHMARK(saveOnePosition)->Unit(benchmark::kMicrosecond);

void readTheLessonsOfAStudent(benchmark::State &state)
{
    QTemporaryDir dir;
    ProgressStore store(dir.filePath(QStringLiteral("progress.sqlite3")));
    store.open();
    for (int lesson = 0; lesson < state.range(0); ++lesson)
        store.save(QStringLiteral("41"), QString::number(1000 + lesson), {lesson, 1000, false});
    for (auto _ : state)
        benchmark::DoNotOptimize(store.lessonsOf(QStringLiteral("41")));
}
BENCHMARK(readTheLessonsOfAStudent)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt's SQL driver is a plugin, found through the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
