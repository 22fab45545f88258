// The lesson progress file on real SQLite files in a temporary folder, and on a disk that fills
// up or turns read-only.

#include "constrained_disk.h"
#include "data/sources/local/progress/progress_schema.h"
#include "data/sources/local/progress/progress_store.h"
#include "lesson_progress_text.h"
#include "test_environment.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString lessonA = QStringLiteral("76979871");
const QString lessonB = QStringLiteral("22439234");

// Runs statements on the file through a connection of the test's own, as another program would.
int runOnFile(const QString &path, const QStringList &statements)
{
    // Stays -1 when the file cannot be opened or the version cannot be read, which keeps a failure
    // apart from version 0 of a database that was never stamped.
    int version = -1;
    {
        // The connection and its query live in this inner block so that both are destroyed before
        // the name is removed below.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-side"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            // The results of the statements are not checked. Callers judge the outcome by the
            // returned version, read last on the same connection, so a statement that sets
            // user_version shows up in it.
            for (const QString &statement : statements)
                query.exec(statement);
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
        }
    }
    // QSqlDatabase warns that a connection is still in use if a copy of it or a query on it is
    // alive at this point. Removing the name also lets the next call add it again.
    QSqlDatabase::removeDatabase(QStringLiteral("test-side"));
    return version;
}

} // namespace

// Each test drives ProgressStore through its public calls and then looks at the file from outside:
// its bytes, its log, its version, or what a second store reads from it. The result of open()
// tells which situation the store found: File, ReplacedDamaged, InMemory or Unwritable.
class ProgressStoreTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again for each data row, so no row sees a
    // file left by another.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        // The constrained disk sits in a folder inside the temporary one, so it has to go before
        // that folder is deleted.
        m_disk.reset();
        m_dir.reset();
    }

    void keepsRowsAcrossARestart();
    void keepsUsersApartAndForgetsOne();
    void keepsALessonCompleteOnceItWas();
    void writesThroughAWriteAheadLog();
    void movesADamagedFileAsideAndStartsAfresh_data();
    void movesADamagedFileAsideAndStartsAfresh();
    void upgradesAFileOfAnOlderLayout();
    void leavesAFileOfANewerProgramAlone();
    void keepsASoundFileOnADiskThatTakesNoWrites_data();
    void keepsASoundFileOnADiskThatTakesNoWrites();
    void goesOnInMemoryWhenTheDiskFillsUpDuringTheRun();

private:
    // The answer changes once m_disk is set, so a test that wants the constrained disk must call
    // useConstrainedDisk() before its first use of path().
    QString folder() const { return m_disk ? m_disk->folder() : m_dir->path(); }
    QString path() const { return folder() + QStringLiteral("/progress.sqlite3"); }
    // The progress file's folder on a disk of its own.
    void useConstrainedDisk()
    {
        m_disk = std::make_unique<ConstrainedDisk>(m_dir->filePath(QStringLiteral("data")));
        QVERIFY2(m_disk->isValid(), qPrintable(m_disk->error()));
    }
    QStringList movedAside() const
    {
        // Matches the names given to files that were set aside as damaged; an empty list proves
        // that no such file was made in the folder.
        return QDir(folder()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
    }
    // A real file with two pages of rows, so that damage can hit a page other than the header.
    void writeHealthyFile()
    {
        // The store is local, so it is gone when this helper returns and the tests read or damage
        // the file with no store of their own still open.
        ProgressStore store(path());
        QCOMPARE(store.open(), ProgressStore::Opened::File);
        // The position equals the number in the user's name, which later checks rely on: user-7 is
        // at 7 and user-199, the last one, is at 199.
        for (int i = 0; i < 200; ++i)
            QVERIFY(store.save(QStringLiteral("user-%1").arg(i), lessonA, {i, 1000, false}));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Null unless a test calls useConstrainedDisk(); folder() uses that to choose between the two
    // places.
    std::unique_ptr<ConstrainedDisk> m_disk;
};

void ProgressStoreTest::keepsRowsAcrossARestart()
{
    {
        // The inner block ends this store before the next one opens the same path, which stands
        // for a restart.
        ProgressStore store(path());
        QCOMPARE(store.open(), ProgressStore::Opened::File);
        QVERIFY(store.save(QStringLiteral("7"), lessonA, {754'000'000, 1'200'000'000, false}));
        QVERIFY(store.save(QStringLiteral("7"), lessonB, {30'000'000, 60'000'000, true}));
        // A second save for the same user and lesson replaces the row instead of adding one, so
        // lessonsOf() below finds two lessons after three saves.
        QVERIFY(store.save(QStringLiteral("7"), lessonA, {800'000'000, 1'200'000'000, false}));
    }
    ProgressStore again(path());
    QCOMPARE(again.open(), ProgressStore::Opened::File);
    QCOMPARE(again.load(QStringLiteral("7"), lessonA),
             LessonProgress({800'000'000, 1'200'000'000, false}));
    const auto lessons = again.lessonsOf(QStringLiteral("7"));
    QCOMPARE(lessons.size(), 2);
    QCOMPARE(lessons.value(lessonB), LessonProgress({30'000'000, 60'000'000, true}));
    // A lesson that was never saved gives an empty optional, not a zero position.
    QVERIFY(!again.load(QStringLiteral("7"), QStringLiteral("1")));
}

void ProgressStoreTest::keepsUsersApartAndForgetsOne()
{
    ProgressStore store(path());
    store.open();
    QVERIFY(store.save(QStringLiteral("7"), lessonA, {10, 100, false}));
    QVERIFY(store.save(QStringLiteral("guest"), lessonA, {50, 100, false}));
    QVERIFY(store.save(QStringLiteral("8"), lessonB, {90, 100, true}));
    QCOMPARE(store.load(QStringLiteral("7"), lessonA)->positionUs, 10);
    QCOMPARE(store.load(QStringLiteral("guest"), lessonA)->positionUs, 50);
    // Lesson B was saved for user 8 only. A lookup has to match both user and lesson, so user 7
    // gets nothing.
    QVERIFY(!store.load(QStringLiteral("7"), lessonB));

    QVERIFY(store.removeUser(QStringLiteral("7")));
    QVERIFY(store.lessonsOf(QStringLiteral("7")).isEmpty());
    QCOMPARE(store.load(QStringLiteral("guest"), lessonA)->positionUs, 50);
    QCOMPARE(store.load(QStringLiteral("8"), lessonB)->completed, true);
}

void ProgressStoreTest::keepsALessonCompleteOnceItWas()
{
    ProgressStore store(path());
    store.open();
    QVERIFY(store.save(QStringLiteral("7"), lessonA, {95, 100, true}));
    // The position follows the latest save, from 95 back to 12, but a completed flag once set is
    // not cleared by a later false. The row therefore reads {12, 100, true}.
    QVERIFY(store.save(QStringLiteral("7"), lessonA, {12, 100, false}));
    QCOMPARE(store.load(QStringLiteral("7"), lessonA), LessonProgress({12, 100, true}));
}

void ProgressStoreTest::writesThroughAWriteAheadLog()
{
    ProgressStore store(path());
    store.open();
    QVERIFY(store.save(QStringLiteral("7"), lessonA, {10, 100, false}));
    // Checked while the store is still open, because SQLite normally deletes the -wal file when
    // the last connection closes.
    QVERIFY(QFile::exists(path() + QStringLiteral("-wal")));
}

void ProgressStoreTest::movesADamagedFileAsideAndStartsAfresh_data()
{
    QTest::addColumn<QByteArray>("damage"); // what to do to a healthy file
    QTest::newRow("not a database") << QByteArray("replace");
    QTest::newRow("header intact, pages overwritten") << QByteArray("pages");
    QTest::newRow("cut short") << QByteArray("truncate");
}

void ProgressStoreTest::movesADamagedFileAsideAndStartsAfresh()
{
    QFETCH(QByteArray, damage);
    writeHealthyFile();
    QByteArray bytes = TestFiles::read(path());
    // The damage below needs more than two blocks of 4096 bytes: one case overwrites from byte
    // 4096 on, another cuts the file at 4196.
    QVERIFY(bytes.size() > 8192);
    // "replace" leaves 5000 bytes with no SQLite header. "pages" keeps the first 4096 bytes, so
    // the header still looks right and only the rest is broken. The last case ends the file 100
    // bytes into its second block.
    if (damage == "replace")
        bytes = QByteArray(5000, 'x');
    else if (damage == "pages")
        bytes.replace(4096, bytes.size() - 4096, QByteArray(bytes.size() - 4096, '\x5a'));
    else
        bytes.truncate(4096 + 100);
    QVERIFY(TestFiles::write(path(), bytes));
    // A log left over from the damaged file must never meet the fresh one.
    const QByteArray staleLog(64, '\x01');
    QVERIFY(TestFiles::write(path() + QStringLiteral("-wal"), staleLog));

    ProgressStore store(path());
    QCOMPARE(store.open(), ProgressStore::Opened::ReplacedDamaged);
    QVERIFY(store.movedAsidePath().startsWith(path() + QStringLiteral(".damaged-")));
    // The file set aside must hold exactly the damaged bytes, so nothing that might still be
    // recovered from it is lost.
    QCOMPARE(TestFiles::read(store.movedAsidePath()), bytes);
    QVERIFY(TestFiles::read(path() + QStringLiteral("-wal")) != staleLog);
    // user-1 was among the 200 saved users, so finding no lessons shows that the store began with
    // an empty database.
    QVERIFY(store.lessonsOf(QStringLiteral("user-1")).isEmpty());
    QVERIFY(store.save(QStringLiteral("7"), lessonA, {10, 100, false}));

    // Opening as File, not ReplacedDamaged, shows that the replacement is itself a sound file and
    // is not set aside again.
    ProgressStore nextRun(path());
    QCOMPARE(nextRun.open(), ProgressStore::Opened::File);
    QCOMPARE(nextRun.load(QStringLiteral("7"), lessonA)->positionUs, 10);
}

void ProgressStoreTest::upgradesAFileOfAnOlderLayout()
{
    // Layout 0: a database without the progress table, as a first version might leave behind.
    QCOMPARE(runOnFile(path(), {QStringLiteral("CREATE TABLE notes (text TEXT)")}), 0);
    ProgressStore store(path());
    QCOMPARE(store.open(), ProgressStore::Opened::File);
    // The save can only succeed if open() has added the missing progress table to the existing
    // database.
    QVERIFY(store.save(QStringLiteral("7"), lessonA, {10, 100, false}));
    QCOMPARE(store.load(QStringLiteral("7"), lessonA)->positionUs, 10);
    // With no statements to run, the helper only reads the version, which open() must have raised
    // from 0 to the current one.
    QCOMPARE(runOnFile(path(), {}), ProgressSchema::currentVersion());
}

void ProgressStoreTest::leavesAFileOfANewerProgramAlone()
{
    const int newer = ProgressSchema::currentVersion() + 1;
    // The helper returns the version it reads back, so this also confirms that the file really
    // carries the higher number before the store meets it.
    QCOMPARE(runOnFile(path(), {QStringLiteral("PRAGMA user_version = %1").arg(newer)}), newer);
    const QByteArray before = TestFiles::read(path());

    ProgressStore store(path());
    // Saving and loading go on working for this run, while the unchanged bytes and the missing log
    // below show that none of it reached the file.
    QCOMPARE(store.open(), ProgressStore::Opened::InMemory);
    QVERIFY(store.save(QStringLiteral("7"), lessonA, {10, 100, false}));
    QCOMPARE(store.load(QStringLiteral("7"), lessonA)->positionUs, 10);
    QCOMPARE(TestFiles::read(path()), before);
    QVERIFY(!QFile::exists(path() + QStringLiteral("-wal")));
}

void ProgressStoreTest::keepsASoundFileOnADiskThatTakesNoWrites_data()
{
    QTest::addColumn<bool>("full"); // else read-only
    QTest::newRow("full disk") << true;
    QTest::newRow("read-only folder") << false;
}

// Neither is damage: the file stays where it is as it was, the run goes on in memory from its
// rows, and the next start with room has them all.
void ProgressStoreTest::keepsASoundFileOnADiskThatTakesNoWrites()
{
    QFETCH(bool, full);
    useConstrainedDisk();
    // The rows need room to be written, so the disk is filled or made read-only only after this.
    writeHealthyFile();
    const QByteArray before = TestFiles::read(path());
    QVERIFY(!before.isEmpty());
    QVERIFY(full ? m_disk->fill() : m_disk->setReadOnly(true));

    {
        ProgressStore store(path());
        // Unlike the InMemory case of a newer file, the rows already in the file are available
        // here: user-7 still loads with position 7.
        QCOMPARE(store.open(), ProgressStore::Opened::Unwritable);
        QVERIFY(store.unwritable());
        QVERIFY(store.movedAsidePath().isEmpty());
        QCOMPARE(store.load(QStringLiteral("user-7"), lessonA), LessonProgress({7, 1000, false}));
        QVERIFY(store.save(QStringLiteral("user-7"), lessonA, {900, 1000, true}));
        QVERIFY(store.save(QStringLiteral("8"), lessonB, {10, 100, false}));
        QCOMPARE(store.load(QStringLiteral("user-7"), lessonA), LessonProgress({900, 1000, true}));
        QCOMPARE(store.load(QStringLiteral("8"), lessonB)->positionUs, 10);
        QCOMPARE(TestFiles::read(path()), before);
    }
    // Compared once more after the store is destroyed, since closing it must not write to the file
    // either.
    QCOMPARE(TestFiles::read(path()), before);
    QCOMPARE(movedAside(), QStringList());

    QVERIFY(full ? m_disk->makeRoom() : m_disk->setReadOnly(false));
    ProgressStore nextStart(path());
    QCOMPARE(nextStart.open(), ProgressStore::Opened::File);
    QVERIFY(!nextStart.unwritable());
    // The 900 saved for user-7 lived only in the earlier store's memory, so the file gives back 7,
    // and the row of user 8 is gone altogether.
    QCOMPARE(nextStart.load(QStringLiteral("user-7"), lessonA), LessonProgress({7, 1000, false}));
    QCOMPARE(nextStart.load(QStringLiteral("user-199"), lessonA)->positionUs, 199);
    QVERIFY(!nextStart.load(QStringLiteral("8"), lessonB));
}

void ProgressStoreTest::goesOnInMemoryWhenTheDiskFillsUpDuringTheRun()
{
    useConstrainedDisk();
    {
        ProgressStore store(path());
        QCOMPARE(store.open(), ProgressStore::Opened::File);
        QVERIFY(store.save(QStringLiteral("7"), lessonA, {10, 100, false}));
        QVERIFY(m_disk->fill());

        // The save reports success although the disk is full: the row is kept in memory, and
        // unwritable() is what tells that it will not last.
        QVERIFY(store.save(QStringLiteral("7"), lessonB, {20, 100, false}));
        QVERIFY(store.unwritable());
        QVERIFY(store.save(QStringLiteral("7"), lessonA, {30, 100, false}));
        const auto lessons = store.lessonsOf(QStringLiteral("7"));
        // Lesson A was in the file at 10 before the disk filled and lesson B came after; one
        // answer holds both, with the newer 30 for lesson A.
        QCOMPARE(lessons.value(lessonA), LessonProgress({30, 100, false}));
        QCOMPARE(lessons.value(lessonB), LessonProgress({20, 100, false}));
        QVERIFY(store.movedAsidePath().isEmpty());
    }
    QCOMPARE(movedAside(), QStringList());

    QVERIFY(m_disk->makeRoom());
    ProgressStore nextStart(path());
    QCOMPARE(nextStart.open(), ProgressStore::Opened::File);
    // Only what was saved before the disk filled survives: lesson A at 10, without the later 30,
    // and no lesson B.
    QCOMPARE(nextStart.load(QStringLiteral("7"), lessonA), LessonProgress({10, 100, false}));
    QVERIFY(!nextStart.load(QStringLiteral("7"), lessonB));
}

QUORVEL_TEST_MAIN(ProgressStoreTest)
#include "tst_progress_store.moc"
