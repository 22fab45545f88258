#include "data/sources/local/progress/note_statements.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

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
    return query.exec() && query.numRowsAffected() == 1;
}

bool remove(QSqlQuery &query, const QString &userId, qint64 noteId)
{
    query.prepare(QStringLiteral("DELETE FROM lesson_note WHERE id = ? AND user_id = ?"));
    query.addBindValue(noteId);
    query.addBindValue(userId);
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
    QList<StudentNote> notes;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT n.id, n.vimeo_id, n.position_us, n.body, n.created_at,"
        " coalesce(p.lesson_url, ''), coalesce(p.title, ''), coalesce(p.poster, '')"
        " FROM lesson_note n LEFT JOIN lesson_progress p"
        " ON p.user_id = n.user_id AND p.vimeo_id = n.vimeo_id WHERE n.user_id = ?"
        " ORDER BY coalesce(p.title, '') COLLATE NOCASE, n.vimeo_id, n.position_us, n.id"));
    query.addBindValue(userId);
    if (!query.exec())
        return notes;
    while (query.next()) {
        notes.append(
            {{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toLongLong(),
              query.value(3).toString(), query.value(4).toLongLong()},
             {query.value(5).toString(), query.value(6).toString(), query.value(7).toString()}});
    }
    return notes;
}

} // namespace NoteStatements
