#include "presentation/screens/study/notes_markdown.h"

#include "presentation/screens/videos/notes/note_stamp.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Characters that start emphasis, code, links, headings, HTML or tables anywhere on a line.
QString escaped(const QString &text)
{
    static const QString markup = QStringLiteral("\\`*_[]<>#|");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (markup.contains(c))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}

// A line that would start a list or a heading's rule of its own inside a list item.
QString escapedLineStart(QString line)
{
    static const QRegularExpression listStart(QStringLiteral("^\\s*(?:([-+=])|\\d+([.)]))"));
    const QRegularExpressionMatch match = listStart.match(line);
    if (match.hasMatch())
        line.insert(match.capturedStart(match.lastCapturedIndex()), QLatin1Char('\\'));
    return line;
}

QString oneLine(const QString &text)
{
    return text.simplified();
}

} // namespace

namespace NotesMarkdown {

QString render(const QList<StudentNote> &notes)
{
    QString out = QStringLiteral("# Notes\n");
    QString lesson;
    bool first = true;
    for (const StudentNote &entry : notes) {
        const QString key = entry.note.vimeoId;
        if (first || key != lesson) {
            out += QStringLiteral("\n## ") + escaped(oneLine(entry.lesson.title)) +
                   QStringLiteral("\n\n");
            lesson = key;
            first = false;
        }
        const QStringList lines = entry.note.text.split(QLatin1Char('\n'));
        out += QStringLiteral("- `") + noteStamp(entry.note.positionUs) + QStringLiteral("` ");
        for (int i = 0; i < lines.size(); ++i) {
            QString line = escaped(QString(lines.at(i)).remove(QLatin1Char('\r')));
            if (i > 0) {
                out += QStringLiteral("  ");
                line = escapedLineStart(line);
            }
            // Two spaces keep a line's end where the student put it.
            out += line + (i + 1 < lines.size() ? QStringLiteral("  \n") : QStringLiteral("\n"));
        }
    }
    return out;
}

} // namespace NotesMarkdown
