// The students' notes in the progress file, on real SQLite files in a temporary folder: the
// layout step that brings the notes table, whose notes a student sees, and what deleting an
// account takes with it.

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

namespace {

// writeLayoutOneFile and the progress check rely on this same id, which the INSERT there spells
// out as a literal.
const QString lessonA = QStringLiteral("76979871");
const QString lessonB = QStringLiteral("22439234");

// The progress file as the program before notes left it: layout 1, the progress table only.
void writeLayoutOneFile(const QString &path)
{
    {
        // The inner block ends the life of the query and the database handle before
        // removeDatabase(), which must not run while either still uses the connection. versionOf()
        // does the same and reuses the connection name.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-side"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // The table is spelled out instead of taken from ProgressSchema, so a later change to the
        // schema does not alter what this older file looks like.
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE lesson_progress ("
                                          " user_id TEXT NOT NULL,"
                                          " vimeo_id TEXT NOT NULL,"
                                          " position_us INTEGER NOT NULL,"
                                          " duration_us INTEGER NOT NULL,"
                                          " completed INTEGER NOT NULL DEFAULT 0,"
                                          " updated_at INTEGER NOT NULL,"
                                          " PRIMARY KEY (user_id, vimeo_id)"
                                          ") WITHOUT ROWID")));
        // Student 7 stands at 30 s of 60 s, not completed. keepsNotesInEveryFileLayout expects
        // exactly this row after the upgrade.
        QVERIFY(query.exec(QStringLiteral("INSERT INTO lesson_progress VALUES"
                                          " ('7', '76979871', 30000000, 60000000, 0, 1)")));
        // SQLite starts a new file at user_version 0, so the layout number has to be written
        // explicitly.
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 1")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-side"));
}

// Asks SQLite directly instead of the store, so the answer is what the file itself says. It stays
// -1 if the file cannot be opened or the query fails.
int versionOf(const QString &path)
{
    int version = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test-side"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
            version = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-side"));
    return version;
}

LessonNote noteAt(const QString &vimeoId, qint64 positionUs, const QString &text)
{
    // The id 0 is only a filler: addNote() returns the id that edits and removals use. The
    // creation time is fixed so that a test can compare it after reading the note back.
    return {0, vimeoId, positionUs, text, 1'700'000'000};
}

QStringList textsOf(const QList<LessonNote> &notes)
{
    QStringList texts;
    for (const LessonNote &note : notes)
        texts.append(note.text);
    return texts;
}

} // namespace

// Each test opens ProgressStore on path(), inside a folder made anew by init(). Tests about what
// lasts close the store and open a second one on the same file.
class LessonNotesStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        // The disk's folder lies inside m_dir, so the disk has to go before the temporary folder
        // is deleted.
        m_disk.reset();
        m_dir.reset();
    }

    void keepsNotesInEveryFileLayout_data();
    void keepsNotesInEveryFileLayout();
    void keepsEachStudentsNotesApart();
    void deletingAnAccountTakesItsNotes();
    void editsAndRemovesOnlyTheStudentsOwnNotes();
    void carriesNotesIntoMemoryWhenTheDiskFillsUp();

private:
    QString path() const
    {
        // Depends on m_disk at the moment of the call, so a test that wants the constrained disk
        // must create it before it builds its store.
        return (m_disk ? m_disk->folder() : m_dir->path()) + QStringLiteral("/progress.sqlite3");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Null except in the test that fills the disk.
    std::unique_ptr<ConstrainedDisk> m_disk;
};

void LessonNotesStoreTest::keepsNotesInEveryFileLayout_data()
{
    QTest::addColumn<bool>("fromLayoutOne"); // else no file at all
    QTest::newRow("fresh file") << false;
    QTest::newRow("upgraded from the layout before notes") << true;
}

void LessonNotesStoreTest::keepsNotesInEveryFileLayout()
{
    QFETCH(bool, fromLayoutOne);
    if (fromLayoutOne)
        writeLayoutOneFile(path());
    {
        // The block closes this store before the file is read again, so the checks below see what
        // reached the file and not what the store still held.
        ProgressStore store(path());
        QCOMPARE(store.open(), ProgressStore::Opened::File);
        // The note at 90 s is added before the one at 12.5 s, so the expected order can only come
        // from the positions.
        QVERIFY(store.addNote(QStringLiteral("7"), noteAt(lessonA, 90'000'000, "later")));
        QVERIFY(store.addNote(QStringLiteral("7"), noteAt(lessonA, 12'500'000, "earlier")));
        QVERIFY(store.addNote(QStringLiteral("7"), noteAt(lessonB, 1'000'000, "other lesson")));
    }
    // A fresh file and an upgraded one must both end at the current layout.
    QCOMPARE(versionOf(path()), ProgressSchema::currentVersion());

    ProgressStore nextRun(path());
    QCOMPARE(nextRun.open(), ProgressStore::Opened::File);
    const auto notes = nextRun.notesOf(QStringLiteral("7"), lessonA);
    QCOMPARE(textsOf(notes), QStringList({"earlier", "later"}));
    QCOMPARE(notes.at(0).positionUs, 12'500'000);
    QCOMPARE(notes.at(0).vimeoId, lessonA);
    QCOMPARE(notes.at(0).createdAt, 1'700'000'000);
    // The step leaves the progress the older file held as it was.
    if (fromLayoutOne) {
        QCOMPARE(nextRun.load(QStringLiteral("7"), lessonA),
                 LessonProgress({30'000'000, 60'000'000, false}));
    }
}

void LessonNotesStoreTest::keepsEachStudentsNotesApart()
{
    ProgressStore store(path());
    store.open();
    // Three users write on the same lesson, so only the user id can keep their notes apart. At
    // this level "guest" is a user id like the others.
    QVERIFY(store.addNote(QStringLiteral("7"), noteAt(lessonA, 1, "mine")));
    QVERIFY(store.addNote(QStringLiteral("guest"), noteAt(lessonA, 2, "the guest's")));
    QVERIFY(store.addNote(QStringLiteral("8"), noteAt(lessonA, 3, "another student's")));
    QCOMPARE(textsOf(store.notesOf(QStringLiteral("7"), lessonA)), QStringList({"mine"}));
    QCOMPARE(textsOf(store.notesOf(QStringLiteral("guest"), lessonA)),
             QStringList({"the guest's"}));
    QVERIFY(store.notesOf(QStringLiteral("7"), lessonB).isEmpty());
}

void LessonNotesStoreTest::deletingAnAccountTakesItsNotes()
{
    {
        ProgressStore store(path());
        store.open();
        QVERIFY(store.addNote(QStringLiteral("7"), noteAt(lessonA, 1, "mine")));
        // A second lesson shows that the removal goes by student and is not limited to one lesson.
        QVERIFY(store.addNote(QStringLiteral("7"), noteAt(lessonB, 1, "mine too")));
        QVERIFY(store.addNote(QStringLiteral("guest"), noteAt(lessonA, 2, "the guest's")));
        QVERIFY(store.removeUser(QStringLiteral("7")));
        QVERIFY(store.notesOf(QStringLiteral("7"), lessonA).isEmpty());
    }
    // A second store on the same file shows that the removal was written and did not just empty
    // the first store's view.
    ProgressStore nextRun(path());
    nextRun.open();
    QVERIFY(nextRun.notesOf(QStringLiteral("7"), lessonA).isEmpty());
    QVERIFY(nextRun.notesOf(QStringLiteral("7"), lessonB).isEmpty());
    QCOMPARE(textsOf(nextRun.notesOf(QStringLiteral("guest"), lessonA)),
             QStringList({"the guest's"}));
}

void LessonNotesStoreTest::editsAndRemovesOnlyTheStudentsOwnNotes()
{
    ProgressStore store(path());
    store.open();
    const auto mine = store.addNote(QStringLiteral("7"), noteAt(lessonA, 1, "mine"));
    const auto theirs = store.addNote(QStringLiteral("8"), noteAt(lessonA, 1, "theirs"));
    // Both results must hold a value before they are dereferenced. The ids differ although lesson
    // and position are the same, so the refusals below are about the owner and not about a shared
    // id.
    QVERIFY(mine && theirs && *mine != *theirs);

    QVERIFY(store.editNote(QStringLiteral("7"), *mine, QStringLiteral("mine, edited")));
    QVERIFY(!store.editNote(QStringLiteral("7"), *theirs, QStringLiteral("taken over")));
    // Unlike editNote(), removeNote() reports success for a note that is not the student's own,
    // yet deletes nothing: student 8 still has "theirs" below. Its true therefore does not prove
    // that a row went away.
    QVERIFY(store.removeNote(QStringLiteral("7"), *theirs));
    QCOMPARE(textsOf(store.notesOf(QStringLiteral("7"), lessonA)), QStringList({"mine, edited"}));
    QCOMPARE(textsOf(store.notesOf(QStringLiteral("8"), lessonA)), QStringList({"theirs"}));

    QVERIFY(store.removeNote(QStringLiteral("7"), *mine));
    QVERIFY(store.notesOf(QStringLiteral("7"), lessonA).isEmpty());
}

// The notes taken before the disk filled up stay with the run, and those taken after it are
// kept in memory beside them.
void LessonNotesStoreTest::carriesNotesIntoMemoryWhenTheDiskFillsUp()
{
    // Must come before the store is built, since path() then leads onto this disk.
    m_disk = std::make_unique<ConstrainedDisk>(m_dir->filePath(QStringLiteral("data")));
    QVERIFY2(m_disk->isValid(), qPrintable(m_disk->error()));
    ProgressStore store(path());
    // The store has to start on the file while there is still room; otherwise there would be no
    // move from file to memory to test.
    QCOMPARE(store.open(), ProgressStore::Opened::File);
    const auto first = store.addNote(QStringLiteral("7"), noteAt(lessonA, 1, "before"));
    QVERIFY(first);
    QVERIFY(m_disk->fill());

    // The first write after the disk is full still succeeds, and from then on unwritable() tells
    // that the file no longer takes the notes.
    QVERIFY(store.addNote(QStringLiteral("7"), noteAt(lessonA, 2, "after")));
    QVERIFY(store.unwritable());
    // The id was handed out while the note lived in the file, and it must still find the same note
    // after the move to memory.
    QVERIFY(store.editNote(QStringLiteral("7"), *first, QStringLiteral("before, edited")));
    // Old and new notes come back as one list, still in order of position: 1, then 2.
    QCOMPARE(textsOf(store.notesOf(QStringLiteral("7"), lessonA)),
             QStringList({"before, edited", "after"}));
}

QUORVEL_TEST_MAIN(LessonNotesStoreTest)
#include "tst_lesson_notes_store.moc"
