#pragma once

#include "domain/models/student_note.h"

#include <QList>
#include <QString>

// The student's notes as one Markdown document: the heading "Notes", then for each lesson, in
// the order the notes come, its title as a heading (on one line) and its notes as a list, each
// led by its stamp (`hh:mm:ss`). Whatever Markdown would read as markup in a title or a note is
// escaped, so the file shows the words as they were typed; a note's own lines stay its lines.
namespace NotesMarkdown {

QString render(const QList<StudentNote> &notes);

} // namespace NotesMarkdown
