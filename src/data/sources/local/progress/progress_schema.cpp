#include "data/sources/local/progress/progress_schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// steps[i] takes the file from version i to version i + 1. Append, never edit, once released.
const QList<QStringList> &steps()
{
    static const QList<QStringList> all{
        {
            QStringLiteral("CREATE TABLE lesson_progress ("
                           " user_id TEXT NOT NULL,"
                           " vimeo_id TEXT NOT NULL,"
                           " position_us INTEGER NOT NULL,"
                           " duration_us INTEGER NOT NULL,"
                           " completed INTEGER NOT NULL DEFAULT 0,"
                           " updated_at INTEGER NOT NULL,"
                           " PRIMARY KEY (user_id, vimeo_id)"
                           ") WITHOUT ROWID"),
        },
        {
            QStringLiteral("CREATE TABLE lesson_note ("
                           " id INTEGER PRIMARY KEY,"
                           " user_id TEXT NOT NULL,"
                           " vimeo_id TEXT NOT NULL,"
                           " position_us INTEGER NOT NULL,"
                           " body TEXT NOT NULL,"
                           " created_at INTEGER NOT NULL,"
                           " updated_at INTEGER NOT NULL"
                           ")"),
            // A lesson's notes are read in the order of their stamps.
            QStringLiteral("CREATE INDEX lesson_note_by_lesson"
                           " ON lesson_note (user_id, vimeo_id, position_us)"),
        },
        {
            // The lesson's card, kept when it is opened, so that lists outside its grid can
            // show and open it.
            QStringLiteral("ALTER TABLE lesson_progress ADD COLUMN title TEXT NOT NULL DEFAULT ''"),
            QStringLiteral(
                "ALTER TABLE lesson_progress ADD COLUMN poster TEXT NOT NULL DEFAULT ''"),
            QStringLiteral(
                "ALTER TABLE lesson_progress ADD COLUMN lesson_url TEXT NOT NULL DEFAULT ''"),
            // When the student bookmarked the lesson (seconds since the epoch); 0 when not.
            QStringLiteral(
                "ALTER TABLE lesson_progress ADD COLUMN bookmarked_at INTEGER NOT NULL DEFAULT 0"),
            // The lessons a student watched last are read newest first, in one order.
            QStringLiteral("CREATE INDEX lesson_progress_by_time"
                           " ON lesson_progress (user_id, updated_at, vimeo_id)"),
        },
    };
    return all;
}

bool run(QSqlDatabase &db, const QString &statement, QSqlError *error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    *error = query.lastError();
    return false;
}

bool applyStep(QSqlDatabase &db, int from, QSqlError *error)
{
    if (!db.transaction()) {
        *error = db.lastError();
        return false;
    }
    for (const QString &statement : steps().at(from)) {
        if (!run(db, statement, error)) {
            db.rollback();
            return false;
        }
    }
    if (!run(db, QStringLiteral("PRAGMA user_version = %1").arg(from + 1), error)) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        *error = db.lastError();
        return false;
    }
    return true;
}

} // namespace

namespace ProgressSchema {

int currentVersion()
{
    // The version is the length of the list, so appending a step raises it without a second edit.
    return int(steps().size());
}

Upgrade upgrade(QSqlDatabase &db, QSqlError *error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        *error = query.lastError();
        return Upgrade::Failed;
    }
    const int version = query.value(0).toInt();
    if (version > currentVersion())
        return Upgrade::TooNew;
    for (int from = version; from < currentVersion(); ++from) {
        if (!applyStep(db, from, error))
            return Upgrade::Failed;
    }
    return Upgrade::Done;
}

} // namespace ProgressSchema
