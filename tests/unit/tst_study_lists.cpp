// The lists of the student's study outside a lesson: all their notes, searched and opened at
// their stamps and exported, the lessons they started, opened where they were left, and the
// lessons they bookmarked from a tile or a page. Both
// read the real progress file of the test's data folder.

#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "domain/repository/progress_repo.h"
#include "presentation/screens/study/bookmarked_lessons.h"
#include "presentation/screens/study/continue_watching.h"
#include "presentation/screens/study/lesson_bookmark.h"
#include "presentation/screens/study/notes_markdown.h"
#include "presentation/screens/study/student_notes.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "test_environment.h"
#include "test_files.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stamps and positions are in microseconds: 83 * second is listed as 00:01:23.
constexpr qint64 second = 1'000'000;
const QString student = QStringLiteral("41");

// Pads to two digits, so that the ids sort as text in the same order as their numbers: 200002
// comes before 200012.
QString idOf(int n)
{
    return QStringLiteral("2000%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The link and the poster depend on n alone, so cardOf(n, {}) is enough where a test needs just
// one of those two.
LessonCard cardOf(int n, const QString &title)
{
    return {QStringLiteral("https://vimeo.com/") + idOf(n), title,
            QStringLiteral("https://posters.example/%1.jpg").arg(n)};
}

void signInAs(const QString &id)
{
    UserModel user;
    user.id = id;
    Utils::instance()->setCurrentUser(user);
}

// Reads one role from top to bottom in the model's current order. A role name the model lacks
// gives key 0, which is Qt::DisplayRole, so a misspelt name shows up as wrong values and not as an
// error here.
QStringList column(const QAbstractItemModel &model, const char *role)
{
    const int key = model.roleNames().key(role);
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.data(model.index(row, 0), key).toString());
    return values;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each data row. Every run therefore
// starts signed in as student 41 with an empty navigator stack, and its stored progress is removed
// afterwards.
class StudyListsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Navigator::instance()->reset();
        signInAs(student);
    }
    void cleanup();

    void listsEveryNoteWithItsLesson();
    void findsNotesByTheirWords_data();
    void findsNotesByTheirWords();
    void opensANotesLessonAtItsStamp();
    void exportsEveryNote();
    void tellsWhenTheExportFails();
    void listsTheLastStartedLessons();
    void opensAStartedLessonWhereItWasLeft();
    void followsWhoeverWatches();
    void keepsBookmarksFromEveryView();

private:
    // Stores five notes: four of student 41 and one of student 42, which must not turn up in any
    // list. Lesson 1 gets its later stamp first, so that a list in order of insertion would fail,
    // and lesson 3 has a note but no card, hence no title.
    void writeNotes()
    {
        LessonProgressBook::instance()->remember(cardOf(1, QStringLiteral("Algebra: like terms")));
        LessonProgressBook::instance()->remember(cardOf(2, QStringLiteral("الجبر")));
        ProgressRepository::addNote(student, {0, idOf(1), 83 * second, "Combine LIKE terms", 1});
        ProgressRepository::addNote(student, {0, idOf(1), 12 * second, "Coefficients", 2});
        ProgressRepository::addNote(student, {0, idOf(2), 5 * second, "الحدود المتشابهة", 3});
        ProgressRepository::addNote(student, {0, idOf(3), 7 * second, "Lesson never carded", 4});
        ProgressRepository::addNote(QStringLiteral("42"), {0, idOf(1), 1, "someone else's", 5});
    }
    // Leaves lesson n unfinished at n * 10 s of 300 s, so each has its own position and fraction.
    // The save names no user: the progress goes to whoever is signed in, which init has made
    // student 41.
    void startLessons(int count)
    {
        for (int n = 1; n <= count; ++n) {
            const LessonCard card = cardOf(n, QStringLiteral("Lesson %1").arg(n));
            LessonProgressBook::instance()->remember(card);
            LessonProgressBook::instance()->save(card.lessonUrl,
                                                 {n * 10 * second, 300 * second, false});
        }
    }
};

void StudyListsTest::cleanup()
{
    // The progress file outlives a single test, so whatever is left under one of these keys would
    // change the counts of the next one.
    for (const QString &user : {student, QStringLiteral("42"), LessonProgressBook::guestKey})
        ProgressRepository::removeUser(user);
    Utils::instance()->setCurrentUser(std::nullopt);
    Navigator::instance()->reset();
}

void StudyListsTest::listsEveryNoteWithItsLesson()
{
    writeNotes();
    StudentNotes notes;
    QAbstractItemModelTester tester(&notes);
    QCOMPARE(notes.total(), 4);
    // By title (a lesson never carded has none and comes first), a lesson's notes by stamp.
    QCOMPARE(column(notes, "noteText"), QStringList({"Lesson never carded", "Coefficients",
                                                     "Combine LIKE terms", "الحدود المتشابهة"}));
    QCOMPARE(column(notes, "lessonTitle"),
             QStringList(
                 {StudentNotes::untitled, "Algebra: like terms", "Algebra: like terms", "الجبر"}));
    // Stamps have an hours part even when it is zero.
    QCOMPARE(column(notes, "stamp"), QStringList({"00:00:07", "00:00:12", "00:01:23", "00:00:05"}));
}

void StudyListsTest::findsNotesByTheirWords_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");
    // A query of spaces alone filters nothing out and keeps the list's usual order.
    QTest::newRow("blank") << "  "
                           << QStringList({"Lesson never carded", "Coefficients",
                                           "Combine LIKE terms", "الحدود المتشابهة"});
    QTest::newRow("any case") << "cOMBINE" << QStringList({"Combine LIKE terms"});
    QTest::newRow("by the lesson's title")
        << "ALGEBRA" << QStringList({"Coefficients", "Combine LIKE terms"});
    // The words may match in different places: "combine" is in the note's text and "algebra" in
    // its lesson's title. "Coefficients" has the same title but lacks the first word, so it stays
    // out.
    QTest::newRow("every word, anywhere")
        << "combine algebra" << QStringList({"Combine LIKE terms"});
    QTest::newRow("Arabic") << QStringLiteral("المتشابهة")
                            << QStringList({QStringLiteral("الحدود المتشابهة")});
    // The lesson has no stored title, so the search has to match the placeholder the list shows in
    // its place.
    QTest::newRow("by the name shown for no title")
        << "untitled" << QStringList({"Lesson never carded"});
    QTest::newRow("nothing") << "calculus" << QStringList();
    QTest::newRow("another student's") << "someone" << QStringList();
}

void StudyListsTest::findsNotesByTheirWords()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);
    writeNotes();
    StudentNotes notes;
    // The tester watches the model's signals from here on, so a filter change that reports its
    // rows wrongly fails the test even if the final list is right.
    QAbstractItemModelTester tester(&notes);
    QSignalSpy counted(&notes, &StudentNotes::countChanged);
    notes.setQuery(query);
    QCOMPARE(column(notes, "noteText").join(u'|'), found.join(u'|'));
    QCOMPARE(notes.count(), found.size());
    // The query narrows count(), while total() stays at all four notes of the student.
    QCOMPARE(notes.total(), 4);
}

void StudyListsTest::opensANotesLessonAtItsStamp()
{
    writeNotes();
    StudentNotes notes;
    // The row given to open counts within the filtered list: row 0 is the "Combine" note here and
    // the uncarded lesson's note after the next query.
    notes.setQuery(QStringLiteral("combine"));
    notes.open(0);
    notes.setQuery(QStringLiteral("carded"));
    notes.open(0);
    // One row matches the query, so row 5 does not exist and must open nothing; the stack stays at
    // two pages.
    notes.open(5);
    const auto &stack = Navigator::instance()->stack();
    QCOMPARE(stack.size(), 2);
    QCOMPARE(stack.at(0).arguments, QVariantMap({{"url", cardOf(1, {}).lessonUrl},
                                                 {"name", "Algebra: like terms"},
                                                 {"position", 83 * second}}));
    // A lesson without its card opens by its Vimeo id, with the list's name for it.
    QCOMPARE(stack.at(1).arguments.value("url"), QStringLiteral("https://vimeo.com/") + idOf(3));
    QCOMPARE(stack.at(1).page.properties.value("startPosition"), 7 * second);
}

void StudyListsTest::exportsEveryNote()
{
    writeNotes();
    StudentNotes notes;
    // The query matches lesson 1's notes alone, yet the export has to hold the other lessons too.
    // The heading checks below prove that, since comparing with render(notes.notes()) would also
    // pass if both were filtered.
    notes.setQuery(QStringLiteral("like"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.md"));
    QVERIFY(TestFiles::write(path, "an older file"));
    QVERIFY(notes.exportTo(QUrl::fromLocalFile(path)));
    const QString written = QString::fromUtf8(TestFiles::read(path));
    // Equality with the rendered text also shows that nothing of the older file remains.
    QCOMPARE(written, NotesMarkdown::render(notes.notes()));
    QVERIFY(written.contains(QStringLiteral("## الجبر")));
    QVERIFY(written.contains(QStringLiteral("## Untitled lesson")));
    QVERIFY(written.contains(QStringLiteral("- `00:01:23` Combine LIKE terms")));
}

// The export reports failure by returning false, both for a folder that does not exist and for an
// address that is not a local file.
void StudyListsTest::tellsWhenTheExportFails()
{
    writeNotes();
    StudentNotes notes;
    QTemporaryDir dir;
    QVERIFY(!notes.exportTo(QUrl::fromLocalFile(dir.filePath(QStringLiteral("no/such/dir.md")))));
    QVERIFY(!notes.exportTo(QUrl(QStringLiteral("https://example.com/notes.md"))));
}

void StudyListsTest::listsTheLastStartedLessons()
{
    ContinueWatching started;
    QAbstractItemModelTester tester(&started);
    QCOMPARE(started.count(), 0);
    QSignalSpy counted(&started, &ContinueWatching::countChanged);
    // The model exists before the lessons do, so it has to fill itself from the changes it is told
    // of.
    startLessons(12);
    QCOMPARE(started.count(), ContinueWatching::maxLessons);
    QVERIFY(counted.count() > 0);
    // Saved within the same second: one order, by their ids, the same on every read.
    QCOMPARE(column(started, "title").constFirst(), QStringLiteral("Lesson 12"));
    // With ten places, lessons 12 down to 3 are in and 2 and 1 are out. The list compares whole
    // titles, so "Lesson 12" does not count as "Lesson 2".
    QVERIFY(!column(started, "title").contains(QStringLiteral("Lesson 2")));
    QCOMPARE(started.data(started.index(0), started.roleNames().key("poster")).toString(),
             cardOf(12, {}).poster);
    QCOMPARE(started.data(started.index(0), started.roleNames().key("fraction")).toDouble(),
             120.0 / 300.0);

    // Finished, a lesson leaves the row, and the next one back comes in.
    LessonProgressBook::instance()->save(cardOf(12, {}).lessonUrl,
                                         {300 * second, 300 * second, true});
    // Eleven unfinished lessons remain for ten places: 11 down to 2 are shown and lesson 1 still
    // waits.
    QVERIFY(!column(started, "title").contains(QStringLiteral("Lesson 12")));
    QVERIFY(column(started, "title").contains(QStringLiteral("Lesson 2")));
    QCOMPARE(started.count(), 10);
}

void StudyListsTest::opensAStartedLessonWhereItWasLeft()
{
    startLessons(2);
    ContinueWatching started;
    // The row is looked up by title, so this test does not depend on the order of the list.
    const int row = int(column(started, "title").indexOf(QStringLiteral("Lesson 2")));
    QVERIFY(row >= 0);
    started.open(row);
    QCOMPARE(Navigator::instance()->routeNames(), QStringList({"playVideo"}));
    QCOMPARE(
        Navigator::instance()->stack().constFirst().arguments,
        QVariantMap(
            {{"url", cardOf(2, {}).lessonUrl}, {"name", "Lesson 2"}, {"position", 20 * second}}));
}

// The same two models live through a sign-out and a new sign-in. They must empty and refill by
// themselves, and the stored progress must survive the time without a user.
void StudyListsTest::followsWhoeverWatches()
{
    startLessons(3);
    writeNotes();
    ContinueWatching started;
    StudentNotes notes;
    QCOMPARE(started.count(), 3);
    QCOMPARE(notes.total(), 4);
    Utils::instance()->setCurrentUser(std::nullopt);
    QCOMPARE(started.count(), 0);
    QCOMPARE(notes.total(), 0);
    signInAs(student);
    QCOMPARE(started.count(), 3);
    QCOMPARE(notes.total(), 4);
}

void StudyListsTest::keepsBookmarksFromEveryView()
{
    BookmarkedLessons bookmarks;
    QAbstractItemModelTester tester(&bookmarks);
    LessonBookmark tile;
    tile.setProperty("lessonUrl", cardOf(1, {}).lessonUrl);
    tile.setProperty("title", QStringLiteral("Lesson 1"));
    tile.setProperty("poster", cardOf(1, {}).poster);
    // The lesson's page: the same lesson by another link to it, and no poster.
    LessonBookmark page;
    page.setProperty("lessonUrl", cardOf(1, {}).lessonUrl + QStringLiteral("?share=copy"));
    page.setProperty("title", QStringLiteral("Lesson 1"));
    QVERIFY(!tile.bookmarked());

    tile.toggle();
    QVERIFY(tile.bookmarked());
    // The link with "?share=copy" has to be recognised as the same lesson, and the second view has
    // to follow a toggle made in the first.
    QVERIFY(page.bookmarked());
    QCOMPARE(column(bookmarks, "title"), QStringList({"Lesson 1"}));
    QCOMPARE(column(bookmarks, "poster"), QStringList({cardOf(1, {}).poster}));

    bookmarks.open(0);
    QCOMPARE(Navigator::instance()->stack().constFirst().arguments.value("url"),
             cardOf(1, {}).lessonUrl);
    // From its start, the resume offer free to offer where the student was.
    QCOMPARE(Navigator::instance()->stack().constFirst().page.properties.value("startPosition"), 0);

    page.toggle();
    QVERIFY(!tile.bookmarked());
    QCOMPARE(bookmarks.count(), 0);
    // Bookmarked again from the page, which has no poster of its own: the one the tile supplied
    // earlier must not be lost.
    page.toggle();
    QCOMPARE(column(bookmarks, "poster"), QStringList({cardOf(1, {}).poster}));
    bookmarks.remove(0);
    QVERIFY(!page.bookmarked());
    QCOMPARE(bookmarks.count(), 0);
    // B with Ctrl held is not the bookmark key, while Shift makes no difference to it.
    QVERIFY(!LessonBookmark::isBookmarkKey(Qt::Key_B, Qt::ControlModifier));
    QVERIFY(LessonBookmark::isBookmarkKey(Qt::Key_B, Qt::ShiftModifier));
}

QUORVEL_TEST_MAIN(StudyListsTest)
#include "tst_study_lists.moc"
