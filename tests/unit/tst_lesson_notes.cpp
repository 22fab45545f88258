// A lesson's notes as the notes panel shows them: what is kept of what the student typed, the
// order by stamps, edit and delete written through to the progress file, the note key, and whose
// notes are listed.

#include "core/utils/utils.h"
#include "domain/repository/progress_repo.h"
#include "presentation/screens/videos/notes/lesson_notes.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"
#include "test_environment.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Player positions are in microseconds, so 12 * second is 12'000'000 and is listed as 00:00:12.
constexpr qint64 second = 1'000'000;
const QString lessonUrl = QStringLiteral("https://vimeo.com/76979871");
// The last path segment of lessonUrl. The notes model is given the URL while the repository is
// asked by this id, so the two constants must change together.
const QString vimeoId = QStringLiteral("76979871");

UserModel userWithId(const QString &id)
{
    UserModel user;
    user.id = id;
    return user;
}

// Goes through the model's own index() and data() in row order, so one comparison checks the texts
// or stamps and their order at once.
QStringList column(const LessonNotes &notes, int role)
{
    QStringList values;
    for (int row = 0; row < notes.rowCount(); ++row)
        values.append(notes.data(notes.index(row), role).toString());
    return values;
}

} // namespace

class LessonNotesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void listsNotesByTheirStamps();
    void keepsWhatWasTyped_data();
    void keepsWhatWasTyped();
    void writesEditsAndDeletesThrough();
    void listsTheNotesOfWhoeverWatches();
    void takesANoteOnN_data();
    void takesANoteOnN();
};

// Runs after each test and each data row. All of them use the same lesson in the same progress
// file, so a note left behind would upset later counts, such as the single stored note in
// keepsWhatWasTyped. The ids here must cover every user the tests write under.
void LessonNotesTest::cleanup()
{
    Utils::instance()->setCurrentUser(std::nullopt);
    ProgressRepository::removeUser(LessonProgressBook::guestKey);
    ProgressRepository::removeUser(QStringLiteral("41"));
}

void LessonNotesTest::listsNotesByTheirStamps()
{
    LessonNotes notes;
    QSignalSpy counted(&notes, &LessonNotes::countChanged);
    notes.setLessonUrl(lessonUrl);
    // The latest note goes in first, so insertion order cannot pass for stamp order. 3723 s is 1 h
    // 2 min 3 s, and the extra 0.9 s shows that the stamp drops the fraction: 01:02:03, not
    // 01:02:04.
    QVERIFY(notes.add(3723 * second + 900'000, QStringLiteral("an hour in")));
    QVERIFY(notes.add(12 * second, QStringLiteral("early")));
    QVERIFY(notes.add(75 * second, QStringLiteral("middle")));
    QCOMPARE(notes.count(), 3);
    // A lower bound, because the spy already listens when the lesson is set and signals beyond one
    // per note are allowed.
    QVERIFY(counted.count() >= 3);
    QCOMPARE(column(notes, LessonNotes::TextRole), QStringList({"early", "middle", "an hour in"}));
    QCOMPARE(column(notes, LessonNotes::StampRole),
             QStringList({"00:00:12", "00:01:15", "01:02:03"}));
    // The position keeps the 0.9 s that the stamp leaves out.
    QCOMPARE(notes.positionAt(2), 3723 * second + 900'000);
    // With three notes, row 3 is one past the end and gives 0.
    QCOMPARE(notes.positionAt(3), 0);
}

void LessonNotesTest::keepsWhatWasTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saved");
    // Compared only when `saved` is true; the refused rows leave it empty.
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain") << "Recall the key rule" << true << "Recall the key rule";
    QTest::newRow("spaces around") << "  ok \t" << true << "ok";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("blank") << " \t \n" << false << "";
    QTest::newRow("Arabic") << QStringLiteral("ملاحظة مهمة") << true
                            << QStringLiteral("ملاحظة مهمة");
    // Text five characters too long is still accepted, cut to maxLength instead of being refused.
    QTest::newRow("beyond the limit") << QString(LessonNote::maxLength + 5, QLatin1Char('x'))
                                      << true << QString(LessonNote::maxLength, QLatin1Char('x'));
}

void LessonNotesTest::keepsWhatWasTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, saved);
    QFETCH(QString, kept);
    LessonNotes notes;
    notes.setLessonUrl(lessonUrl);
    QCOMPARE(notes.add(5 * second, typed), saved);
    // Read from the repository, not the model, so this checks what was written. Nobody is signed
    // in, hence the guest key.
    const auto stored = ProgressRepository::notesOf(LessonProgressBook::guestKey, vimeoId);
    // A failed QCOMPARE leaves the test function, so at(0) below is not reached on an empty list.
    QCOMPARE(stored.size(), saved ? 1 : 0);
    if (saved)
        QCOMPARE(stored.at(0).text, kept);
}

void LessonNotesTest::writesEditsAndDeletesThrough()
{
    LessonNotes notes;
    notes.setLessonUrl(lessonUrl);
    QVERIFY(notes.add(10 * second, QStringLiteral("first")));
    QVERIFY(notes.add(20 * second, QStringLiteral("second")));

    QVERIFY(notes.edit(0, QStringLiteral("first, better")));
    // Row 1 exists, so the blank text is what gets this edit refused. The next edit has good text
    // but a row past the end.
    QVERIFY(!notes.edit(1, QStringLiteral("   ")));
    QVERIFY(!notes.edit(2, QStringLiteral("no such row")));
    QCOMPARE(column(notes, LessonNotes::TextRole), QStringList({"first, better", "second"}));

    QVERIFY(notes.remove(1));
    // Only row 0 is left after the first removal, so the same call now points past the end.
    QVERIFY(!notes.remove(1));
    QCOMPARE(notes.count(), 1);

    // Another view of the lesson reads from the file what this one wrote.
    LessonNotes again;
    again.setLessonUrl(lessonUrl);
    QCOMPARE(column(again, LessonNotes::TextRole), QStringList({"first, better"}));
}

void LessonNotesTest::listsTheNotesOfWhoeverWatches()
{
    LessonNotes notes;
    notes.setLessonUrl(lessonUrl);
    QVERIFY(notes.add(1 * second, QStringLiteral("as a guest")));

    Utils::instance()->setCurrentUser(userWithId(QStringLiteral("41")));
    // The lesson is not set again: the model must drop the guest's note by itself when the user
    // changes.
    QCOMPARE(notes.count(), 0);
    QVERIFY(notes.add(2 * second, QStringLiteral("signed in")));
    QCOMPARE(ProgressRepository::notesOf(QStringLiteral("41"), vimeoId).size(), 1);

    Utils::instance()->setCurrentUser(std::nullopt);
    QCOMPARE(column(notes, LessonNotes::TextRole), QStringList({"as a guest"}));

    // Deleting the account takes its notes; the guest's stay.
    LessonProgressBook::instance()->forgetUser(QStringLiteral("41"));
    QVERIFY(ProgressRepository::notesOf(QStringLiteral("41"), vimeoId).isEmpty());
    QCOMPARE(notes.count(), 1);
}

void LessonNotesTest::takesANoteOnN_data()
{
    // Key and modifiers travel as int, so the rows cast the Qt enums: QTest requires each value to
    // have its column's exact type.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("note");
    QTest::newRow("N") << int(Qt::Key_N) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+N") << int(Qt::Key_N) << int(Qt::ShiftModifier) << true;
    QTest::newRow("N on the keypad") << int(Qt::Key_N) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << false;
    QTest::newRow("M") << int(Qt::Key_M) << int(Qt::NoModifier) << false;
}

void LessonNotesTest::takesANoteOnN()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, note);
    QCOMPARE(LessonNotes::isNoteKey(key, modifiers), note);
}

QUORVEL_TEST_MAIN(LessonNotesTest)
#include "tst_lesson_notes.moc"
