// A process saving notes is killed (SIGKILL) right after the store returned from a save: every
// note it reported saved must be in the progress file at the next start, and the file must open
// as sound.

#include "data/sources/local/progress/progress_store.h"
#include "test_environment.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QString crashWriterPath()
{
    return qEnvironmentVariable("QUORVEL_BINARY_DIR") +
           QStringLiteral("/tests/support/note_crash_writer");
}

// The highest n of the "saved <n>" lines; -1 before the first.
qint64 lastSaved(const QByteArray &output)
{
    qint64 last = -1;
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("saved "))
            last = qMax(last, line.mid(6).toLongLong());
    }
    return last;
}

} // namespace

class LessonNotesCrashTest : public QObject
{
    Q_OBJECT

private slots:
    void aKillRightAfterASaveLosesNoNote();
};

void LessonNotesCrashTest::aKillRightAfterASaveLosesNoNote()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("progress.sqlite3"));
    const quint32 seed = QRandomGenerator::system()->generate();
    qInfo() << "kill points from seed" << seed;
    QRandomGenerator random(seed);

    qsizetype reported = 0;
    for (int round = 0; round < 8; ++round) {
        const qint64 killAfter = random.bounded(0, 40);
        QProcess writer;
        writer.start(crashWriterPath(), {path});
        QVERIFY2(writer.waitForStarted(), qPrintable(writer.errorString()));
        QByteArray output;
        while (lastSaved(output) < killAfter) {
            QVERIFY2(writer.waitForReadyRead(), qPrintable(writer.readAllStandardError()));
            output += writer.readAllStandardOutput();
        }
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());
        output += writer.readAllStandardOutput();
        reported += lastSaved(output) + 1;

        ProgressStore nextStart(path);
        QCOMPARE(nextStart.open(), ProgressStore::Opened::File);
        const auto notes = nextStart.notesOf(QStringLiteral("7"), QStringLiteral("76979871"));
        QVERIFY2(notes.size() >= reported,
                 qPrintable(
                     QStringLiteral("%1 notes kept of %2 saved").arg(notes.size()).arg(reported)));
        // The last one reported is there whole.
        const QString last = QStringLiteral("note %1").arg(lastSaved(output));
        QVERIFY(std::any_of(notes.cbegin(), notes.cend(),
                            [&](const LessonNote &note) { return note.text == last; }));
    }
}

QUORVEL_TEST_MAIN(LessonNotesCrashTest)
#include "tst_lesson_notes_crash.moc"
