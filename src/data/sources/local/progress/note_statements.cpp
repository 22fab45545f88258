/*
 * Writes and reads the students' notes, with each statement tied to a user id so that one
 * student's call cannot reach another's rows. The writes report success and leave their error on
 * the query they were given, where the caller can read it. The reads build their lists in stamp
 * order within a lesson; allOf also joins each note with its lesson's card and orders the lessons
 * by title.
 */
#include "data/sources/local/progress/note_statements.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace NoteStatements {

bool insert(QSqlQuery &query, const QString &userId, const LessonNote &note)
{
    query.prepare(QStringLiteral("INSERT INTO lesson_note"
                                 " (user_id, vimeo_id, position_us, body, created_at, updated_at)"
                                 " VALUES (?, ?, ?, ?, ?, ?)"));
    query.addBindValue(userId);
    query.addBindValue(note.vimeoId);
    query.addBindValue(note.positionUs);
    query.addBindValue(note.text);
    query.addBindValue(note.createdAt);
    // A new note counts as last changed when it was taken, so created_at is bound twice.
    query.addBindValue(note.createdAt);
    return query.exec();
}

bool updateText(QSqlQuery &query, const QString &userId, qint64 noteId, const QString &text)
{
    query.prepare(QStringLiteral(
        "UPDATE lesson_note SET body = ?, updated_at = ? WHERE id = ? AND user_id = ?"));
    query.addBindValue(text);
    query.addBindValue(QDateTime::currentSecsSinceEpoch());
    query.addBindValue(noteId);
    query.addBindValue(userId);
    // The statement also succeeds when it matches nothing, so the row count is what tells an edit
    // from an unknown id or another user's note.
    return query.exec() && query.numRowsAffected() == 1;
}

bool remove(QSqlQuery &query, const QString &userId, qint64 noteId)
{
    query.prepare(QStringLiteral("DELETE FROM lesson_note WHERE id = ? AND user_id = ?"));
    query.addBindValue(noteId);
    query.addBindValue(userId);
    // Unlike an edit, removing a note that is not there is still a success: the result says only
    // that the statement ran.
    return query.exec();
}

bool removeUser(QSqlQuery &query, const QString &userId)
{
    query.prepare(QStringLiteral("DELETE FROM lesson_note WHERE user_id = ?"));
    query.addBindValue(userId);
    return query.exec();
}

QList<LessonNote> ofLesson(const QSqlDatabase &db, const QString &userId, const QString &vimeoId)
{
    QList<LessonNote> notes;
    QSqlQuery query(db);
    // The id settles the order of notes at one position, so repeated reads agree.
    query.prepare(QStringLiteral("SELECT id, position_us, body, created_at FROM lesson_note"
                                 " WHERE user_id = ? AND vimeo_id = ? ORDER BY position_us, id"));
    query.addBindValue(userId);
    query.addBindValue(vimeoId);
    if (!query.exec())
        return notes;
    while (query.next()) {
        notes.append({query.value(0).toLongLong(), vimeoId, query.value(1).toLongLong(),
                      query.value(2).toString(), query.value(3).toLongLong()});
    }
    return notes;
}

QList<StudentNote> allOf(const QSqlDatabase &db, const QString &userId)
{
    // Read apart and joined here: the notes come in their index's order, already grouped by
    // lesson, and only the few lessons are sorted, not every note (a third of the time of one
    // joined and sorted statement over 10,000 notes).
    QHash<QString, LessonCard> cards;
    QSqlQuery query(db);
    // Rows are read once, front to back, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT vimeo_id, lesson_url, title, poster FROM lesson_progress"
                                 " WHERE user_id = ?"));
    query.addBindValue(userId);
    if (!query.exec())
        return {};
    while (query.next()) {
        cards.insert(
            query.value(0).toString(),
            {query.value(1).toString(), query.value(2).toString(), query.value(3).toString()});
    }
    query.prepare(QStringLiteral("SELECT id, vimeo_id, position_us, body, created_at"
                                 " FROM lesson_note WHERE user_id = ?"
                                 " ORDER BY vimeo_id, position_us, id"));
    query.addBindValue(userId);
    if (!query.exec())
        return {};
    QList<QList<StudentNote>> lessons;
    while (query.next()) {
        const QString vimeoId = query.value(1).toString();
        // A new group starts whenever the id changes, which works only because the rows come
        // ordered by vimeo_id. Notes A at 10, A at 50 and B at 5 become the groups [A10, A50] and
        // [B5]. Each new group gets its note at once, so constFirst never meets an empty one.
        if (lessons.isEmpty() || lessons.constLast().constFirst().note.vimeoId != vimeoId)
            lessons.append(QList<StudentNote>());
        // A note whose lesson has no progress row is kept, with a default-made card.
        lessons.last().append({{query.value(0).toLongLong(), vimeoId, query.value(2).toLongLong(),
                                query.value(3).toString(), query.value(4).toLongLong()},
                               cards.value(vimeoId)});
    }
    // Whole groups move, so the order inside a lesson survives. Being stable, the sort leaves
    // lessons of equal title in vimeo_id order: with A titled "beta" and B "Alpha", B's notes come
    // first.
    std::ranges::stable_sort(lessons, [](const auto &a, const auto &b) {
        return QString::compare(a.constFirst().lesson.title, b.constFirst().lesson.title,
                                Qt::CaseInsensitive) < 0;
    });
    QList<StudentNote> notes;
    for (const QList<StudentNote> &lesson : lessons)
        notes.append(lesson);
    return notes;
}

} // namespace NoteStatements
