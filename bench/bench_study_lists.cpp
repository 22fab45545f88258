// The study lists on the UI thread: searching 10,000 notes as the student types (one find per
// key), reading them all with their lessons' titles when the list opens, and reading the row of
// started lessons each time progress is saved. Target: each well within a frame (16 ms).

#include "data/sources/local/progress/progress_store.h"
#include "presentation/screens/study/note_search.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString student = QStringLiteral("41");
constexpr int lessons = 300;

// Sentences of the length notes have, some Arabic, a few holding the words searched for.
QString noteText(int n)
{
    static const QStringList words{
        QStringLiteral("coefficient"), QStringLiteral("variable"), QStringLiteral("equation"),
        QStringLiteral("الحدود"),      QStringLiteral("المعادلة"), QStringLiteral("remember"),
        QStringLiteral("example"),     QStringLiteral("proof"),    QStringLiteral("graph")};
    QString text;
    for (int i = 0; i < 14; ++i)
        text += words.at((n * 7 + i * 3) % words.size()) + QLatin1Char(' ');
    if (n % 50 == 0)
        text += QStringLiteral("like terms");
    return text;
}

QList<StudentNote> notes(int count)
{
    QList<StudentNote> all;
    all.reserve(count);
    for (int n = 0; n < count; ++n) {
        all.append({{n, QString::number(1000 + n % lessons), n * 1'000'000LL, noteText(n), 0},
                    {QString(), QStringLiteral("Algebra, lesson %1").arg(n % lessons), QString()}});
    }
    return all;
}

void searchNotes(benchmark::State &state)
{
    const NoteSearch search(notes(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(search.find(QStringLiteral("like terms")));
}
BENCHMARK(searchNotes)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void prepareTheSearch(benchmark::State &state)
{
    const QList<StudentNote> all = notes(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(NoteSearch(all));
}
BENCHMARK(prepareTheSearch)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void readEveryNote(benchmark::State &state)
{
    QTemporaryDir dir;
    ProgressStore store(dir.filePath(QStringLiteral("progress.sqlite3")));
    store.open();
    for (int lesson = 0; lesson < lessons; ++lesson) {
        const QString id = QString::number(1000 + lesson);
        store.rememberLesson(student, id,
                             {QStringLiteral("https://vimeo.com/") + id,
                              QStringLiteral("Algebra, lesson %1").arg(lesson), QString()});
    }
    for (const StudentNote &note : notes(int(state.range(0))))
        store.addNote(student, note.note);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.allNotesOf(student));
}
BENCHMARK(readEveryNote)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void readTheStartedLessons(benchmark::State &state)
{
    QTemporaryDir dir;
    ProgressStore store(dir.filePath(QStringLiteral("progress.sqlite3")));
    store.open();
    for (int lesson = 0; lesson < state.range(0); ++lesson) {
        const QString id = QString::number(1000 + lesson);
        store.rememberLesson(student, id,
                             {QStringLiteral("https://vimeo.com/") + id,
                              QStringLiteral("Lesson %1").arg(lesson), QString()});
        store.save(student, id, {lesson + 1LL, 100'000LL, lesson % 3 == 0});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(store.startedLessons(student, 10));
}
BENCHMARK(readTheStartedLessons)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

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
