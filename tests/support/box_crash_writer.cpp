// Child process of the box crash test: opens the box "settings" in the folder given as the first
// argument and writes values without end, starting at the number given as the second argument,
// until it is killed. Key "k<n % 10>" gets crashWriterValue(n); every 16 writes it waits for
// the disk and reports "durable <n>" on stdout. Prints "open" once the box is open, or
// "locked" (exit 3) when another opener holds it.

#include "box.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: box_crash_writer FOLDER FIRST_NUMBER\n", stderr);
        return 2;
    }
    Box::OpenResult opened = Box::open(QString::fromLocal8Bit(argv[1]), QStringLiteral("settings"));
    if (opened.status == Box::OpenStatus::Locked) {
        std::puts("locked");
        return 3;
    }
    if (opened.status != Box::OpenStatus::Opened) {
        std::fprintf(stderr, "%s\n", qPrintable(opened.error));
        return 1;
    }
    std::puts("open");
    std::fflush(stdout);

    Box &box = *opened.box;
    for (quint64 n = std::strtoull(argv[2], nullptr, 10);; ++n) {
        // Values of varying length, so that frames straddle the moments of the kill.
        const QString value =
            QString::number(n) + QLatin1Char('.') + QString(int(n % 97), QLatin1Char('x'));
        box.put(QStringLiteral("k%1").arg(n % 10), value);
        box.put(QStringLiteral("flag"), n % 2 == 0);
        if (n % 16 == 15 && box.flush()) {
            std::printf("durable %llu\n", static_cast<unsigned long long>(n));
            std::fflush(stdout);
        }
    }
}
