#pragma once

#include "domain/models/student_note.h"

#include <QList>
#include <QString>

// Finds notes by words: a note matches when each word of the query is in its text or its
// lesson's title, ignoring case; a blank query matches every note. Each note's searchable
// text is folded once, so a search over many thousands of notes is one pass of plain finds.
class NoteSearch
{
public:
    explicit NoteSearch(const QList<StudentNote> &notes = {});

    // The indexes of the matching notes, in the notes' order.
    QList<int> find(const QString &query) const;

private:
    QList<QString> m_folded;
};
