// The lessons' cards kept with the progress rows, on real SQLite files in a temporary folder:
// the layout step that brings them (an older file upgraded with its rows), the started lessons
// they give (order, limit and what is left out), the notes listed with their lessons, the
// bookmarks, and the cards carried into memory when the disk fills up.

#include "constrained_disk.h"
#include "data/sources/local/progress/progress_schema.h"
#include "data/sources/local/progress/progress_store.h"
#include "lesson_progress_text.h"
#include "test_environment.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets a LessonCard travel as a column of the test data, which QTest stores through the meta-type
// system.
Q_DECLARE_METATYPE(LessonCard)

namespace {

// The same user id as in the rows that layoutTwo inserts.
const QString student = QStringLiteral("7");

// Padded to two digits: idOf(1) is "100001" and idOf(12) is "100012". Up to 99 the ids have one
// length, so they sort as text in the order of their numbers.
QString idOf(int n)
{
    return QStringLiteral("1000%1").arg(n, 2, 10, QLatin1Char('0'));
}

LessonCard cardOf(int n)
{
    return {QStringLiteral("https://vimeo.com/") + idOf(n), QStringLiteral("Lesson %1").arg(n),
            QStringLiteral("https://posters.example/%1.jpg").arg(n)};
}

// Runs statements on the file through a connection of the test's own, as another program would;
// gives the file's layout number after them.
int runOnFile(const QString &path, const QStringList &statements)
{
    // Stays -1 when the file can't be opened or its number can't be read, so a caller's comparison
    // with a real layout number fails. A failing statement only warns, and the ones after it still
    // run.
    int version = -1;
    {
        // The inner scope ends the database handle and the query before removeDatabase() is
        // called; Qt warns of a connection still in use if either outlives it.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-side"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            for (const QString &statement : statements) {
                if (!query.exec(statement))
                    qWarning() << statement << query.lastError().text();
            }
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-side"));
    return version;
}

// The progress file as the program before the lessons' cards left it: layout 2.
const QStringList layoutTwo{
    QStringLiteral("CREATE TABLE lesson_progress (user_id TEXT NOT NULL, vimeo_id TEXT NOT NULL,"
                   " position_us INTEGER NOT NULL, duration_us INTEGER NOT NULL,"
                   " completed INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL,"
                   " PRIMARY KEY (user_id, vimeo_id)) WITHOUT ROWID"),
    QStringLiteral("CREATE TABLE lesson_note (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL,"
                   " vimeo_id TEXT NOT NULL, position_us INTEGER NOT NULL, body TEXT NOT NULL,"
                   " created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL)"),
    QStringLiteral("CREATE INDEX lesson_note_by_lesson ON lesson_note (user_id, vimeo_id,"
                   " position_us)"),
    QStringLiteral("INSERT INTO lesson_progress VALUES ('7', '1000001', 30000000, 60000000, 0, 5)"),
    QStringLiteral("INSERT INTO lesson_note VALUES (1, '7', '1000001', 12000000, 'kept', 5, 5)"),
    QStringLiteral("PRAGMA user_version = 2"),
};

QStringList titlesOf(const QList<StartedLesson> &lessons)
{
    QStringList titles;
    for (const StartedLesson &lesson : lessons)
        titles.append(lesson.lesson.title);
    return titles;
}

} // namespace

// Each test has a folder of its own and reaches the file through path(). Where a store's scope
// ends and another store opens the same path, the second stands for the next run of the program
// and sees only what reached the file.
class LessonCardsStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        // The constrained disk goes first, since it was made on a folder inside the temporary one.
        m_disk.reset();
        m_dir.reset();
    }

    void upgradesTheLayoutBeforeCardsWithItsRows();
    void keepsTheCardOfAnOpenedLessonBesideItsProgress();
    void listsStartedLessonsWatchedLastFirst();
    void listsStartedLessonsOnly_data();
    void listsStartedLessonsOnly();
    void listsEveryNoteWithItsLesson();
    void keepsBookmarks();
    void carriesCardsIntoMemoryWhenTheDiskFillsUp();

private:
    QString path() const
    {
        // The answer changes once m_disk is set, so a test that uses the constrained disk must
        // create it before opening its store.
        return (m_disk ? m_disk->folder() : m_dir->path()) + QStringLiteral("/progress.sqlite3");
    }
    // Saved in `order`, each a second after the one before, as a student who watches them
    // one after the other.
    void watch(ProgressStore &store, const QList<int> &order)
    {
        // Both calls are needed for a lesson to be listed: the first keeps the card, the second
        // the progress, 10 of 60 seconds and not complete. The loop doesn't wait between lessons,
        // so their times may fall within the same second; spreadInTime() sets them apart where the
        // order matters.
        for (int n : order) {
            QVERIFY(store.rememberLesson(student, idOf(n), cardOf(n)));
            QVERIFY(store.save(student, idOf(n), {10'000'000, 60'000'000, false}));
        }
    }
    void spreadInTime(const QList<int> &order)
    {
        // Gives the lesson at place i the time 1'700'000'000 + i, so the last in the list is the
        // latest. These times lie in the past, and a later save() with the current time therefore
        // comes out newer than all of them.
        QStringList statements;
        for (int i = 0; i < order.size(); ++i) {
            statements.append(
                QStringLiteral("UPDATE lesson_progress SET updated_at = %1 WHERE vimeo_id = '%2'")
                    .arg(1'700'000'000 + i)
                    .arg(idOf(order.at(i))));
        }
        // The layout number shows that the file could be opened and has the current layout; it
        // doesn't show that the updates succeeded, as runOnFile() only warns of those.
        QCOMPARE(runOnFile(path(), statements), ProgressSchema::currentVersion());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ConstrainedDisk> m_disk;
};

void LessonCardsStoreTest::upgradesTheLayoutBeforeCardsWithItsRows()
{
    // The last statement of layoutTwo sets the number to 2, which confirms that the store is about
    // to open an old file.
    QCOMPARE(runOnFile(path(), layoutTwo), 2);
    ProgressStore store(path());
    QCOMPARE(store.open(), ProgressStore::Opened::File);
    // With no statements, runOnFile() only reads the number: opening the store has already brought
    // the file up to date.
    QCOMPARE(runOnFile(path(), {}), ProgressSchema::currentVersion());
    QCOMPARE(store.load(student, QStringLiteral("1000001")),
             LessonProgress({30'000'000, 60'000'000, false}));
    QCOMPARE(store.notesOf(student, QStringLiteral("1000001")).size(), 1);
    // A row from before has no card: it cannot be opened from a list, and its note has no title.
    QVERIFY(store.startedLessons(student, 10).isEmpty());
    // The note is still listed, with an empty card in place of its lesson.
    QCOMPARE(store.allNotesOf(student).constFirst().lesson, LessonCard());

    // The row is chosen by the id argument, 1000001, and not by the link inside the card, which
    // ends in 100001. The old progress then shows up with the new card.
    QVERIFY(store.rememberLesson(student, QStringLiteral("1000001"), cardOf(1)));
    QCOMPARE(store.startedLessons(student, 10),
             QList<StartedLesson>({{cardOf(1), {30'000'000, 60'000'000, false}}}));
}

void LessonCardsStoreTest::keepsTheCardOfAnOpenedLessonBesideItsProgress()
{
    {
        ProgressStore store(path());
        QCOMPARE(store.open(), ProgressStore::Opened::File);
        // Opened: a row with nothing played, which is no progress to show.
        QVERIFY(store.rememberLesson(student, idOf(1), cardOf(1)));
        QCOMPARE(store.load(student, idOf(1)), LessonProgress({0, 0, false}));
        QVERIFY(store.startedLessons(student, 10).isEmpty());
        // A save after rememberLesson() must leave the card in place, and the rememberLesson()
        // that follows must leave this progress in place.
        QVERIFY(store.save(student, idOf(1), {20'000'000, 60'000'000, false}));
        // Opened again, from a grid whose card changed: the progress stays.
        LessonCard renamed = cardOf(1);
        renamed.title = QStringLiteral("Lesson 1, renamed");
        QVERIFY(store.rememberLesson(student, idOf(1), renamed));
    }
    // A second store on the same file, after the first is closed, shows that the renamed card and
    // the progress were both written.
    ProgressStore nextRun(path());
    QCOMPARE(nextRun.open(), ProgressStore::Opened::File);
    const auto started = nextRun.startedLessons(student, 10);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.constFirst().lesson.title, QStringLiteral("Lesson 1, renamed"));
    QCOMPARE(started.constFirst().lesson.poster, cardOf(1).poster);
    QCOMPARE(started.constFirst().progress, LessonProgress({20'000'000, 60'000'000, false}));
}

void LessonCardsStoreTest::listsStartedLessonsWatchedLastFirst()
{
    // Twelve lessons against a limit of ten, in an order that doesn't follow their ids, so sorting
    // by id would fail the test.
    const QList<int> order{3, 1, 12, 5, 2, 8, 4, 11, 6, 9, 7, 10};
    {
        ProgressStore store(path());
        store.open();
        watch(store, order);
    }
    // The times are rewritten while no store is open, and the store made next reads them from the
    // file.
    spreadInTime(order);
    ProgressStore store(path());
    QCOMPARE(store.open(), ProgressStore::Opened::File);
    QStringList expected;
    // Walks back from the last watched: Lesson 10, 7, 9 and so on to 12. Lessons 3 and 1, the
    // first two watched, fall outside the limit.
    for (int i = int(order.size()) - 1; i >= int(order.size()) - 10; --i)
        expected.append(QStringLiteral("Lesson %1").arg(order.at(i)));
    QCOMPARE(titlesOf(store.startedLessons(student, 10)), expected);
    QCOMPARE(titlesOf(store.startedLessons(student, 3)), expected.mid(0, 3));

    // Watching one again brings it to the front.
    QVERIFY(store.save(student, idOf(3), {30'000'000, 60'000'000, false}));
    // Lesson 3 was the oldest and not among the ten. One save() puts it first, and it still has
    // its title though no card was given again.
    QCOMPARE(store.startedLessons(student, 10).constFirst().lesson.title,
             QStringLiteral("Lesson 3"));
}

void LessonCardsStoreTest::listsStartedLessonsOnly_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<LessonCard>("card");
    QTest::addColumn<LessonProgress>("progress");
    QTest::addColumn<bool>("listed");
    // The one listed case: a single microsecond played is enough. Each row after it breaks one of
    // the conditions for being listed.
    QTest::newRow("part played") << student << cardOf(1) << LessonProgress{1, 60, false} << true;
    // It is the completed flag that keeps this lesson out, not its position, which is still short
    // of the end.
    QTest::newRow("complete") << student << cardOf(1) << LessonProgress{59, 60, true} << false;
    QTest::newRow("opened, nothing played")
        << student << cardOf(1) << LessonProgress{0, 60, false} << false;
    QTest::newRow("length never known")
        << student << cardOf(1) << LessonProgress{5, 0, false} << false;
    QTest::newRow("no link kept") << student
                                  << LessonCard{QString(), QStringLiteral("Lesson 1"), QString()}
                                  << LessonProgress{5, 60, false} << false;
    QTest::newRow("another student's")
        << QStringLiteral("8") << cardOf(1) << LessonProgress{5, 60, false} << false;
    QTest::newRow("the guest's") << QStringLiteral("guest") << cardOf(1)
                                 << LessonProgress{5, 60, false} << false;
}

void LessonCardsStoreTest::listsStartedLessonsOnly()
{
    QFETCH(QString, user);
    QFETCH(LessonCard, card);
    QFETCH(LessonProgress, progress);
    QFETCH(bool, listed);
    ProgressStore store(path());
    store.open();
    QVERIFY(store.rememberLesson(user, idOf(1), card));
    QVERIFY(store.save(user, idOf(1), progress));
    // The list is asked for `student` whichever user the row saved under, so the rows of other
    // users must give 0.
    QCOMPARE(store.startedLessons(student, 10).size(), listed ? 1 : 0);
}

void LessonCardsStoreTest::listsEveryNoteWithItsLesson()
{
    ProgressStore store(path());
    store.open();
    QVERIFY(store.rememberLesson(student, idOf(1), {cardOf(1).lessonUrl, "beta", ""}));
    QVERIFY(store.rememberLesson(student, idOf(2), {cardOf(2).lessonUrl, "Alpha", ""}));
    // The same lesson id as beta's under another student, with another title: cards are kept for
    // each student apart.
    QVERIFY(store.rememberLesson(QStringLiteral("8"), idOf(1), {cardOf(1).lessonUrl, "B", ""}));
    // Added before the note at 10, so that the order of adding differs from the order of
    // positions.
    QVERIFY(store.addNote(student, {0, idOf(1), 90, QStringLiteral("beta late"), 1}));
    QVERIFY(store.addNote(student, {0, idOf(1), 10, QStringLiteral("beta early"), 2}));
    QVERIFY(store.addNote(student, {0, idOf(2), 50, QStringLiteral("alpha"), 3}));
    QVERIFY(store.addNote(student, {0, idOf(3), 50, QStringLiteral("no card"), 4}));
    QVERIFY(store.addNote(QStringLiteral("8"), {0, idOf(1), 5, QStringLiteral("theirs"), 5}));

    const QList<StudentNote> notes = store.allNotesOf(student);
    QStringList texts;
    QStringList titles;
    for (const StudentNote &note : notes) {
        texts.append(note.note.text);
        titles.append(note.lesson.title);
    }
    // Notes stay together by lesson: first the one without a card, then Alpha's, then beta's.
    // Within beta, position 10 comes before 90.
    QCOMPARE(texts, QStringList({"no card", "alpha", "beta early", "beta late"}));
    QCOMPARE(titles, QStringList({"", "Alpha", "beta", "beta"}));
    QCOMPARE(notes.at(1).lesson.lessonUrl, cardOf(2).lessonUrl);
    QCOMPARE(notes.at(2).note.positionUs, 10);
    QVERIFY(store.removeUser(student));
    QVERIFY(store.allNotesOf(student).isEmpty());
    // Removing one student leaves the other's note, and the card for the lesson id they shared.
    QCOMPARE(store.allNotesOf(QStringLiteral("8")).constFirst().lesson.title, QStringLiteral("B"));
}

void LessonCardsStoreTest::keepsBookmarks()
{
    {
        ProgressStore store(path());
        store.open();
        // From a tile, with the whole card; then one never opened, from its page, without poster.
        QVERIFY(store.setBookmarked(student, idOf(1), cardOf(1), true));
        QVERIFY(store.setBookmarked(student, idOf(2), {cardOf(2).lessonUrl, "Lesson 2", ""}, true));
        QVERIFY(store.setBookmarked(QStringLiteral("8"), idOf(3), cardOf(3), true));
        // The page of the first, which knows no poster, takes the bookmark away and gives it back.
        QVERIFY(
            store.setBookmarked(student, idOf(1), {cardOf(1).lessonUrl, "Lesson 1", ""}, false));
        // The empty poster must not replace the one already kept: the next run below expects the
        // whole of cardOf(1), although the bookmark was taken away in between.
        QVERIFY(store.setBookmarked(student, idOf(1), {cardOf(1).lessonUrl, "Lesson 1", ""}, true));
        // A bookmark is no progress.
        QVERIFY(store.startedLessons(student, 10).isEmpty());
        QCOMPARE(store.load(student, idOf(2)), LessonProgress({0, 0, false}));
    }
    ProgressStore nextRun(path());
    nextRun.open();
    // Within one second, by the lessons' ids, the latest first.
    QCOMPARE(nextRun.bookmarksOf(student),
             QList<LessonCard>({{cardOf(2).lessonUrl, "Lesson 2", ""}, cardOf(1)}));
    // Taking a bookmark away needs only the student and the id; the card may be empty.
    QVERIFY(nextRun.setBookmarked(student, idOf(2), {}, false));
    QCOMPARE(nextRun.bookmarksOf(student), QList<LessonCard>({cardOf(1)}));
    QVERIFY(nextRun.removeUser(student));
    QVERIFY(nextRun.bookmarksOf(student).isEmpty());
    QCOMPARE(nextRun.bookmarksOf(QStringLiteral("8")), QList<LessonCard>({cardOf(3)}));
}

void LessonCardsStoreTest::carriesCardsIntoMemoryWhenTheDiskFillsUp()
{
    // Must come before the store is made, because path() points into this disk only once m_disk is
    // set.
    m_disk = std::make_unique<ConstrainedDisk>(m_dir->filePath(QStringLiteral("data")));
    QVERIFY2(m_disk->isValid(), qPrintable(m_disk->error()));
    ProgressStore store(path());
    QCOMPARE(store.open(), ProgressStore::Opened::File);
    // Lesson 1 and its bookmark are saved while there is still room, so they are what has to be
    // carried over later.
    watch(store, {1});
    QVERIFY(store.setBookmarked(student, idOf(1), cardOf(1), true));
    QVERIFY(m_disk->fill());

    // The QVERIFY checks inside watch() require rememberLesson() and save() to succeed even though
    // the disk is full.
    watch(store, {2});
    QVERIFY(store.unwritable());
    // Both lessons must be listed: the one saved before the disk filled up and the one saved
    // after.
    QCOMPARE(titlesOf(store.startedLessons(student, 10)).size(), 2);
    // Looks for the title anywhere in the list, since the two lessons may have been saved within
    // the same second.
    QVERIFY(titlesOf(store.startedLessons(student, 10)).contains(QStringLiteral("Lesson 1")));
    QCOMPARE(store.bookmarksOf(student), QList<LessonCard>({cardOf(1)}));
}

QUORVEL_TEST_MAIN(LessonCardsStoreTest)
#include "tst_lesson_cards_store.moc"
