/*
 * Folds the case of every note once at construction, then answers each query by plain substring
 * tests on the folded texts.
 */
#include "presentation/screens/study/note_search.h"

#include <QStringList>

#include <algorithm>

NoteSearch::NoteSearch(const QList<StudentNote> &notes)
{
    m_folded.reserve(notes.size());
    // The line break keeps a note's last word and the title's first from running together into a
    // false match.
    for (const StudentNote &note : notes)
        m_folded.append(
            QString(note.note.text + QLatin1Char('\n') + note.lesson.title).toCaseFolded());
}

QList<int> NoteSearch::find(const QString &query) const
{
    const QStringList words = query.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> found;
    for (int i = 0; i < m_folded.size(); ++i) {
        const QString &text = m_folded.at(i);
        // With no words all_of is true, which is how a blank query finds every note.
        const bool all = std::ranges::all_of(
            words, [&text](const QString &word) { return text.contains(word); });
        if (all)
            found.append(i);
    }
    return found;
}
