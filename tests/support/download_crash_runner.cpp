// Child process of the downloads' crash test (tests/integration/tst_offline_lessons.cpp): with
// the parent's home, settings and secret-store service (its application name, the first
// argument), it carries on the student's download of a lesson's rendition, or starts it, and
// prints "done" and ends once the download is whole. The parent kills it with SIGKILL at any
// moment before.
//   download_crash_runner APP_NAME STUDENT LESSON_URL QUALITY LINK

#include "app/app_shell.h"
#include "core/config/app_config.h"
#include "presentation/downloads/download_queue.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fputs("usage: download_crash_runner APP_NAME STUDENT LESSON_URL QUALITY LINK\n",
                   stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    AppShell::applyIdentity();
    QCoreApplication::setApplicationName(QString::fromLocal8Bit(argv[1]));
    AppConfig::reload();
    const QString student = QString::fromLocal8Bit(argv[2]);
    const QString lessonUrl = QString::fromLocal8Bit(argv[3]);
    const qint64 quality = QByteArray(argv[4]).toLongLong();
    const QString link = QString::fromLocal8Bit(argv[5]);

    DownloadQueue *queue = DownloadQueue::instance();
    queue->setMaxRunning(1);
    QObject::connect(queue, &DownloadQueue::downloadFinished, &app, [] {
        std::puts("done");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QObject::connect(queue, &DownloadQueue::downloadStopped, &app,
                     [](const QString &, const QString &why) {
                         std::printf("stopped: %s\n", why.toLocal8Bit().constData());
                         std::fflush(stdout);
                         QCoreApplication::exit(1);
                     });
    QObject::connect(queue, &DownloadQueue::studentChanged, &app, [=] {
        if (!queue->available())
            return;
        if (queue->stateFor(lessonUrl) == QLatin1String("done")) {
            std::puts("done");
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
        // Queued or running downloads carry on by themselves; a new one starts here.
        if (queue->stateFor(lessonUrl).isEmpty())
            queue->download(lessonUrl, QStringLiteral("Crash test"), {}, quality, link);
    });
    // Paced, so that the parent's kills land all along the file rather than after its end:
    // each piece that arrives holds the loop a little (10 ms: at 3 ms a loaded machine's late
    // kills let the twenty runs reach the end of the 31 MB file).
    QObject::connect(queue, &QAbstractItemModel::dataChanged, &app, [] { QThread::msleep(10); });
    QTimer::singleShot(0, queue, [=] { queue->setStudent(student); });
    return QCoreApplication::exec();
}
