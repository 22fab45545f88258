// Child process of the notes crash test: opens the progress file given as the first argument
// and saves notes without end on one lesson, the note numbered n with the stamp n seconds and
// the text "note <n>", until it is killed. Prints "saved <n>" once the store has returned from
// saving note n.

#include "data/sources/local/progress/progress_store.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: note_crash_writer FILE\n", stderr);
        return 2;
    }
    // Qt's SQL drivers are plugins, found through the application object.
    QCoreApplication app(argc, argv);
    ProgressStore store(QString::fromLocal8Bit(argv[1]));
    if (store.open() != ProgressStore::Opened::File) {
        std::fputs("the progress file cannot be used\n", stderr);
        return 1;
    }
    for (qint64 n = 0;; ++n) {
        const LessonNote note{0, QStringLiteral("76979871"), n * 1'000'000,
                              QStringLiteral("note %1").arg(n), 1'700'000'000};
        if (!store.addNote(QStringLiteral("7"), note))
            return 1;
        std::printf("saved %lld\n", static_cast<long long>(n));
        std::fflush(stdout);
    }
}
