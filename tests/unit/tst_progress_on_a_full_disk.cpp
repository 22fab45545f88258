// A start on a full disk with the progress of earlier runs in the data folder: the file stays as
// it was, the run shows that progress and keeps what is watched now in memory, the student is
// told once, and the next start with room has the earlier progress.

#include "constrained_disk.h"
#include "core/utils/alerts.h"
#include "data/sources/local/progress/progress_store.h"
#include "domain/repository/progress_repo.h"
#include "lesson_progress_text.h"
#include "test_environment.h"
#include "test_files.h"

#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

constexpr qint64 second = 1'000'000;
const QString lessonA = QStringLiteral("76979871");
const QString lessonB = QStringLiteral("22439234");

} // namespace

class ProgressOnAFullDiskTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_disk.reset(); }
    void theRunGoesOnInMemoryAndTheStudentIsToldOnce();

private:
    QString path() const { return m_disk->folder() + QStringLiteral("/progress.sqlite3"); }

    std::unique_ptr<ConstrainedDisk> m_disk;
};

void ProgressOnAFullDiskTest::initTestCase()
{
    // The repository opens its file on first use: the disk is in place before that.
    m_disk = std::make_unique<ConstrainedDisk>(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QVERIFY2(m_disk->isValid(), qPrintable(m_disk->error()));
    ProgressStore earlierRun(path());
    QCOMPARE(earlierRun.open(), ProgressStore::Opened::File);
    QVERIFY(earlierRun.save(QStringLiteral("7"), lessonA, {40 * second, 110 * second, false}));
    QVERIFY(earlierRun.save(QStringLiteral("7"), lessonB, {110 * second, 110 * second, true}));
    Alerts::instance()->setSnackDuration(600000);
}

void ProgressOnAFullDiskTest::theRunGoesOnInMemoryAndTheStudentIsToldOnce()
{
    const QByteArray before = TestFiles::read(path());
    QVERIFY(!before.isEmpty());
    QVERIFY(m_disk->fill());
    QSignalSpy snacks(Alerts::instance(), &Alerts::snackRequested);

    const auto lessons = ProgressRepository::lessonsOf(QStringLiteral("7"));
    QCOMPARE(lessons.value(lessonA), LessonProgress({40 * second, 110 * second, false}));
    QCOMPARE(lessons.value(lessonB), LessonProgress({110 * second, 110 * second, true}));
    ProgressRepository::save(QStringLiteral("7"), lessonA, {45 * second, 110 * second, false});
    ProgressRepository::save(QStringLiteral("7"), lessonA, {50 * second, 110 * second, false});
    ProgressRepository::removeUser(QStringLiteral("8"));
    QCOMPARE(ProgressRepository::load(QStringLiteral("7"), lessonA)->positionUs, 50 * second);

    QCOMPARE(snacks.size(), 1);
    QCOMPARE(snacks.first().at(0).value<Alerts::SnakState>(), Alerts::SnakState::failed);
    QCOMPARE(snacks.first().at(1).toString(),
             QStringLiteral("Your lesson progress cannot be written to disk: it is kept only "
                            "until Quorvel closes."));
    QCOMPARE(TestFiles::read(path()), before);
    QCOMPARE(QDir(m_disk->folder()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files),
             QStringList());

    QVERIFY(m_disk->makeRoom());
    ProgressStore nextStart(path());
    QCOMPARE(nextStart.open(), ProgressStore::Opened::File);
    QCOMPARE(nextStart.load(QStringLiteral("7"), lessonA),
             LessonProgress({40 * second, 110 * second, false}));
    QVERIFY(nextStart.load(QStringLiteral("7"), lessonB)->completed);
}

QUORVEL_TEST_MAIN(ProgressOnAFullDiskTest)
#include "tst_progress_on_a_full_disk.moc"
