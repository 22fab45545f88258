#include "data/sources/local/progress/progress_rows.h"

#include <QSqlQuery>
#include <QUrl>

namespace ProgressRows {

QList<ProgressRow> readAll(QSqlDatabase &db)
{
    QList<ProgressRow> rows;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT user_id, vimeo_id, position_us, duration_us,"
                                   " completed, updated_at FROM lesson_progress")))
        return rows;
    while (query.next()) {
        rows.append({query.value(0).toString(), query.value(1).toString(),
                     query.value(2).toLongLong(), query.value(3).toLongLong(),
                     query.value(4).toBool(), query.value(5).toLongLong()});
    }
    return rows;
}

QList<ProgressRow> readFile(const QString &path)
{
    const QString connection = QStringLiteral("quorvel-progress-look");
    QList<ProgressRow> rows;
    for (const QString &mode : {QStringLiteral("mode=ro"), QStringLiteral("immutable=1")}) {
        QUrl uri = QUrl::fromLocalFile(path);
        uri.setQuery(mode);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
            if (db.open())
                rows = readAll(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        if (!rows.isEmpty())
            break;
    }
    return rows;
}

bool writeAll(QSqlDatabase &db, const QList<ProgressRow> &rows)
{
    if (!db.transaction())
        return false;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO lesson_progress (user_id, vimeo_id, position_us,"
                                 " duration_us, completed, updated_at) VALUES (?, ?, ?, ?, ?, ?)"));
    for (const ProgressRow &row : rows) {
        query.addBindValue(row.userId);
        query.addBindValue(row.vimeoId);
        query.addBindValue(row.positionUs);
        query.addBindValue(row.durationUs);
        query.addBindValue(row.completed ? 1 : 0);
        query.addBindValue(row.updatedAt);
        if (!query.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

} // namespace ProgressRows
