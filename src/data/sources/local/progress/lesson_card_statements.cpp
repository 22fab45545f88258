/*
 * Writes and reads the parts of the progress rows that lists show: a lesson's link, title, poster
 * and bookmark time. Both writes are upserts on (user_id, vimeo_id), so a lesson needs no row
 * beforehand, and both leave the position, duration, completion and updated_at of an existing row
 * alone. The reads turn rows into cards, newest first, and give an empty list when the statement
 * fails, just as when there are no lessons.
 */
#include "data/sources/local/progress/lesson_card_statements.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace LessonCardStatements {

void bindCard(QSqlQuery &query, const LessonCard &card)
{
    // Binding is by position, so a caller must reach this exactly where its statement has the
    // three card placeholders in a row.
    for (const QString *text : {&card.lessonUrl, &card.title, &card.poster})
        query.addBindValue(text->isNull() ? QStringLiteral("") : *text);
}

bool remember(QSqlQuery &query, const QString &userId, const QString &vimeoId,
              const LessonCard &card)
{
    // On conflict the three card columns are replaced whatever the new card holds. The time bound
    // below lands only in a new row, so keeping a card does not move a started lesson up its list.
    query.prepare(QStringLiteral(
        "INSERT INTO lesson_progress (user_id, vimeo_id, position_us, duration_us, completed,"
        " updated_at, lesson_url, title, poster) VALUES (?, ?, 0, 0, 0, ?, ?, ?, ?)"
        " ON CONFLICT (user_id, vimeo_id) DO UPDATE SET lesson_url = excluded.lesson_url,"
        " title = excluded.title, poster = excluded.poster"));
    query.addBindValue(userId);
    query.addBindValue(vimeoId);
    query.addBindValue(QDateTime::currentSecsSinceEpoch());
    bindCard(query, card);
    return query.exec();
}

bool setBookmarked(QSqlQuery &query, const QString &userId, const QString &vimeoId,
                   const LessonCard &card, bool bookmarked)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    query.prepare(QStringLiteral(
        "INSERT INTO lesson_progress (user_id, vimeo_id, position_us, duration_us, completed,"
        " updated_at, lesson_url, title, poster, bookmarked_at)"
        " VALUES (?, ?, 0, 0, 0, ?, ?, ?, ?, ?)"
        " ON CONFLICT (user_id, vimeo_id) DO UPDATE SET"
        " lesson_url = iif(excluded.lesson_url = '', lesson_url, excluded.lesson_url),"
        " title = iif(excluded.title = '', title, excluded.title),"
        " poster = iif(excluded.poster = '', poster, excluded.poster),"
        " bookmarked_at = excluded.bookmarked_at"));
    query.addBindValue(userId);
    query.addBindValue(vimeoId);
    query.addBindValue(now);
    bindCard(query, card);
    // 0 marks no bookmark; the row and its progress stay. Bookmarking again stores a new time,
    // which brings the lesson to the front of the list.
    query.addBindValue(bookmarked ? now : 0);
    return query.exec();
}

QList<LessonCard> bookmarked(const QSqlDatabase &db, const QString &userId)
{
    QList<LessonCard> lessons;
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "SELECT lesson_url, title, poster FROM lesson_progress WHERE user_id = ?"
        " AND bookmarked_at > 0 AND lesson_url <> '' ORDER BY bookmarked_at DESC, vimeo_id DESC"));
    query.addBindValue(userId);
    if (!query.exec())
        return lessons;
    while (query.next()) {
        lessons.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    }
    return lessons;
}

QList<StartedLesson> started(const QSqlDatabase &db, const QString &userId, int limit)
{
    QList<StartedLesson> lessons;
    QSqlQuery query(db);
    // Saves within one second keep one order, the same on every read; the index gives it.
    query.prepare(QStringLiteral(
        "SELECT lesson_url, title, poster, position_us, duration_us FROM lesson_progress"
        " WHERE user_id = ? AND completed = 0 AND position_us > 0 AND duration_us > 0"
        " AND lesson_url <> '' ORDER BY updated_at DESC, vimeo_id DESC LIMIT ?"));
    query.addBindValue(userId);
    // SQLite takes a negative LIMIT as no limit at all; a limit of -1 becomes 0 here and gives no
    // rows.
    query.addBindValue(qMax(0, limit));
    if (!query.exec())
        return lessons;
    while (query.next()) {
        // Completion can be a fixed false because the statement lets through only rows with
        // completed = 0.
        lessons.append(
            {{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()},
             {query.value(3).toLongLong(), query.value(4).toLongLong(), false}});
    }
    return lessons;
}

} // namespace LessonCardStatements
