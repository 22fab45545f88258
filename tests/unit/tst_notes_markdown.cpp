// The student's notes exported as Markdown: a heading per lesson on one line, each note led by
// its stamp, and the student's words shown as typed, whatever Markdown would read into them.

#include "presentation/screens/study/notes_markdown.h"
#include "test_environment.h"

#include <QTest>

namespace {

// Positions are in microseconds: 65 * second is the stamp 00:01:05.
constexpr qint64 second = 1'000'000;

// The vimeoId goes into both the note and the lesson's link, so notes made with the same id belong
// to one lesson. The fields are filled by position and depend on the order of members in
// StudentNote.
StudentNote noteOn(const QString &vimeoId, const QString &title, qint64 positionUs,
                   const QString &text)
{
    return {{0, vimeoId, positionUs, text, 0},
            {QStringLiteral("https://vimeo.com/") + vimeoId, title, QString()}};
}

} // namespace

class NotesMarkdownTest : public QObject
{
    Q_OBJECT

private slots:
    void writesEachLessonAndNote_data();
    void writesEachLessonAndNote();
    void groupsTheNotesOfALesson();
};

void NotesMarkdownTest::writesEachLessonAndNote_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markdown");

    QTest::newRow("plain") << "Algebra 1"
                           << "Like terms"
                           << "# Notes\n\n## Algebra 1\n\n- `00:01:05` Like terms\n";
    // Quotes and apostrophes mean nothing to Markdown and must come through without backslashes or
    // entities.
    QTest::newRow("quotes") << "The \"golden\" rule's proof"
                            << "\"Quoted\" and 'single'"
                            << "# Notes\n\n## The \"golden\" rule's proof\n\n"
                               "- `00:01:05` \"Quoted\" and 'single'\n";
    // A line break would end the heading, so each break, together with the spaces around it,
    // becomes one space.
    QTest::newRow("title over lines") << "Fractions\nand\r\n  decimals"
                                      << "x"
                                      << "# Notes\n\n## Fractions and decimals\n\n- `00:01:05` x\n";
    QTest::newRow("Arabic") << QStringLiteral("الجبر: الدرس الأول")
                            << QStringLiteral("الحدود المتشابهة")
                            << QStringLiteral("# Notes\n\n## الجبر: الدرس الأول\n\n"
                                              "- `00:01:05` الحدود المتشابهة\n");
    // Characters that could start markup get a backslash, and so does the backslash itself; the
    // plus signs of C++ stay as they are.
    QTest::newRow("markup in both")
        << "# C++ *pointers* [part 1] <b>"
        << "a_b `code` | c \\ d"
        << "# Notes\n\n## \\# C++ \\*pointers\\* \\[part 1\\] \\<b\\>\n\n"
           "- `00:01:05` a\\_b \\`code\\` \\| c \\\\ d\n";
    // Each break becomes two trailing spaces, a newline and a two-space indent, which keeps the
    // line break and holds the text inside the list item. "- " and "2." at the start of a line are
    // escaped so that they open no list. The blank line is left with its indent and trailing
    // spaces, four in all.
    QTest::newRow("note over lines")
        << "L"
        << "first\nsecond\r\n- not a list\n2. nor this\n\nafter a blank"
        << "# Notes\n\n## L\n\n- `00:01:05` first  \n  second  \n  \\- not a list  \n"
           "  2\\. nor this  \n    \n  after a blank\n";
}

void NotesMarkdownTest::writesEachLessonAndNote()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, markdown);
    QCOMPARE(NotesMarkdown::render({noteOn(QStringLiteral("1"), title, 65 * second, text)}),
             markdown);
}

void NotesMarkdownTest::groupsTheNotesOfALesson()
{
    // Notes are grouped by lesson, not by title: the two of lesson 1 share a heading, and lesson 2
    // gets its own under the same words. 3723 s is 3600 + 120 + 3, so 01:02:03.
    const QString markdown = NotesMarkdown::render({
        noteOn(QStringLiteral("1"), QStringLiteral("Same title"), 5 * second, QStringLiteral("a")),
        noteOn(QStringLiteral("1"), QStringLiteral("Same title"), 3723 * second,
               QStringLiteral("b")),
        noteOn(QStringLiteral("2"), QStringLiteral("Same title"), 0, QStringLiteral("c")),
    });
    QCOMPARE(markdown, QStringLiteral("# Notes\n\n## Same title\n\n- `00:00:05` a\n"
                                      "- `01:02:03` b\n\n## Same title\n\n- `00:00:00` c\n"));
    // With no notes the title stands alone, without the blank line that otherwise precedes a
    // lesson.
    QCOMPARE(NotesMarkdown::render({}), QStringLiteral("# Notes\n"));
}

QUORVEL_TEST_MAIN(NotesMarkdownTest)
#include "tst_notes_markdown.moc"
