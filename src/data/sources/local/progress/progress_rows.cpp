/*
 * Copies the progress and notes tables out of one database and into another, as plain rows held in
 * between. The readers accept older layouts and give what they can, while the writers expect the
 * current layout and stop at the first row refused. readFile looks into a file over a short-lived
 * connection of its own, and writeAll puts both tables in under one transaction, so the target
 * gets all the rows or none.
 */
#include "data/sources/local/progress/progress_rows.h"

#include "data/sources/local/progress/lesson_card_statements.h"

#include <QSqlQuery>
#include <QUrl>

namespace {

QList<ProgressRow> readProgress(QSqlDatabase &db)
{
    QList<ProgressRow> rows;
    QSqlQuery query(db);
    // A file of a layout before the lessons' cards has none to carry.
    const bool withCards = query.exec(
        QStringLiteral("SELECT user_id, vimeo_id, position_us, duration_us, completed, updated_at,"
                       " lesson_url, title, poster, bookmarked_at FROM lesson_progress"));
    // A column the file lacks makes the first statement fail as a whole, so the retry names only
    // the columns of the first layout. When this fails as well, there is no table to read and the
    // list is empty.
    if (!withCards && !query.exec(QStringLiteral("SELECT user_id, vimeo_id, position_us,"
                                                 " duration_us, completed, updated_at"
                                                 " FROM lesson_progress")))
        return rows;
    while (query.next()) {
        ProgressRow row{query.value(0).toString(),
                        query.value(1).toString(),
                        query.value(2).toLongLong(),
                        query.value(3).toLongLong(),
                        query.value(4).toBool(),
                        query.value(5).toLongLong(),
                        {}};
        // Without cards, columns 6 to 9 are not in the result; the row keeps its default card and
        // a bookmark time of 0.
        if (withCards) {
            row.card = {query.value(6).toString(), query.value(7).toString(),
                        query.value(8).toString()};
            row.bookmarkedAt = query.value(9).toLongLong();
        }
        rows.append(row);
    }
    return rows;
}

// A file of an older layout has no notes table: it has no notes either.
QList<NoteRow> readNotes(QSqlDatabase &db)
{
    QList<NoteRow> rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT id, user_id, vimeo_id, position_us, body, created_at,"
                                   " updated_at FROM lesson_note")))
        return rows;
    while (query.next()) {
        rows.append({query.value(0).toLongLong(), query.value(1).toString(),
                     query.value(2).toString(), query.value(3).toLongLong(),
                     query.value(4).toString(), query.value(5).toLongLong(),
                     query.value(6).toLongLong()});
    }
    return rows;
}

bool writeProgress(QSqlDatabase &db, const QList<ProgressRow> &rows)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO lesson_progress (user_id, vimeo_id, position_us,"
                                 " duration_us, completed, updated_at, lesson_url, title, poster,"
                                 " bookmarked_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The statement is prepared once. Each exec starts the positional binding afresh, so every
    // pass must bind all ten values in column order.
    for (const ProgressRow &row : rows) {
        query.addBindValue(row.userId);
        query.addBindValue(row.vimeoId);
        query.addBindValue(row.positionUs);
        query.addBindValue(row.durationUs);
        query.addBindValue(row.completed ? 1 : 0);
        query.addBindValue(row.updatedAt);
        LessonCardStatements::bindCard(query, row.card);
        query.addBindValue(row.bookmarkedAt);
        // A plain INSERT fails on a (user_id, vimeo_id) pair that is already there, so the target
        // should not hold these rows yet.
        if (!query.exec())
            return false;
    }
    return true;
}

bool writeNotes(QSqlDatabase &db, const QList<NoteRow> &rows)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO lesson_note (id, user_id, vimeo_id, position_us,"
                                 " body, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const NoteRow &row : rows) {
        // The old id is written rather than a new one drawn, so a note id handed out before the
        // move still finds its note for an edit or a removal.
        query.addBindValue(row.id);
        query.addBindValue(row.userId);
        query.addBindValue(row.vimeoId);
        query.addBindValue(row.positionUs);
        query.addBindValue(row.body);
        query.addBindValue(row.createdAt);
        query.addBindValue(row.updatedAt);
        if (!query.exec())
            return false;
    }
    return true;
}

} // namespace

namespace ProgressRows {

StoredRows readAll(QSqlDatabase &db)
{
    return {readProgress(db), readNotes(db)};
}

StoredRows readFile(const QString &path)
{
    const QString connection = QStringLiteral("quorvel-progress-look");
    StoredRows rows;
    for (const QString &mode : {QStringLiteral("mode=ro"), QStringLiteral("immutable=1")}) {
        QUrl uri = QUrl::fromLocalFile(path);
        uri.setQuery(mode);
        {
            // The handle lives in this block alone: Qt wants no QSqlDatabase of a connection left
            // when removeDatabase is called, and the next pass uses the same name again.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            // Encoding keeps characters of the path from being read as URI syntax: a folder "a?b"
            // is passed as "a%3Fb", and the query starts at the real question mark.
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            if (db.open())
                rows = readAll(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        // No rows may mean that the file could not be opened or read, so the second mode gets its
        // turn; a file that is truly empty just costs another look.
        if (!rows.isEmpty())
            break;
    }
    return rows;
}

bool writeAll(QSqlDatabase &db, const StoredRows &rows)
{
    if (!db.transaction())
        return false;
    // The first failure skips the rest, and the rollback also takes back progress rows already
    // inserted when it is a note that fails.
    if (!writeProgress(db, rows.progress) || !writeNotes(db, rows.notes)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

} // namespace ProgressRows
