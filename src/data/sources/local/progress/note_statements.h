#pragma once

#include "domain/models/lesson_note.h"
#include "domain/models/student_note.h"

#include <QList>
#include <QString>

class QSqlDatabase;
class QSqlQuery;

// The statements on the notes table. The writes prepare, bind and run on the query they are
// given, so that the store can run them again in memory when the disk refuses them.
namespace NoteStatements {

bool insert(QSqlQuery &query, const QString &userId, const LessonNote &note);
// Only the user's own note is touched: an id of someone else's changes nothing.
bool updateText(QSqlQuery &query, const QString &userId, qint64 noteId, const QString &text);
bool remove(QSqlQuery &query, const QString &userId, qint64 noteId);
bool removeUser(QSqlQuery &query, const QString &userId);

// A lesson's notes by their stamps, those at one time in the order they were taken.
QList<LessonNote> ofLesson(const QSqlDatabase &db, const QString &userId, const QString &vimeoId);
// All of the student's notes with their lessons' cards, by lesson title (ignoring case; lessons
// of one title by Vimeo id), a lesson's notes by their stamps.
QList<StudentNote> allOf(const QSqlDatabase &db, const QString &userId);

} // namespace NoteStatements
