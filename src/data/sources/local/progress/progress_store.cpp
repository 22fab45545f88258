/*
 * Stores lesson progress in SQLite through a named Qt connection, which the queries look up again
 * by m_connection. open() has to run before any read or write: it has attach() open, check and
 * upgrade the file, and falls back to a fresh file or an in-memory database. Whichever is attached
 * gets the same tables, so the queries do not care where the rows live. A failed read looks like
 * an absent row, while a failed write is logged and returns false.
 */
#include "data/sources/local/progress/progress_store.h"

#include "data/sources/local/progress/progress_schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

Q_LOGGING_CATEGORY(lcProgress, "quorvel.progress")

const QString memoryDatabase = QStringLiteral(":memory:");

// SQLite keeps uncommitted pages beside the file; a stale log must never meet a fresh file.
const QStringList companionSuffixes{QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

// Gives the first column of the first row, or empty text when the statement fails or has no row.
// Callers compare the result with the word they expect, so a failure counts as a wrong answer.
QString scalar(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        return {};
    return query.value(0).toString();
}

} // namespace

// The object's address in hexadecimal sets the connection name apart from that of any other live
// store; Qt keeps connections in one table for the whole process.
ProgressStore::ProgressStore(QString path)
    : m_path(std::move(path)),
      m_connection(QStringLiteral("quorvel-progress-%1").arg(quintptr(this), 0, 16))
{
}

ProgressStore::~ProgressStore()
{
    detach();
}

ProgressStore::Opened ProgressStore::open()
{
    // SQLite creates a missing file but not a missing folder. If the folder cannot be made,
    // opening the file fails next and is handled there.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    switch (attach(m_path)) {
    case Attempt::Usable:
        return Opened::File;
    case Attempt::TooNew:
        qCWarning(lcProgress) << "the progress file was written by a newer Quorvel; this run keeps"
                                 " progress in memory and leaves the file as it is";
        break;
    case Attempt::Unusable:
        // The fresh file gets one attempt only, so a folder that refuses it leads to memory
        // instead of a loop.
        if (moveAside() && attach(m_path) == Attempt::Usable) {
            qCWarning(lcProgress) << "the progress file could not be read; it was moved to"
                                  << m_movedAside << "and a fresh one made";
            return Opened::ReplacedDamaged;
        }
        qCWarning(lcProgress) << "no progress file can be used at" << m_path
                              << "; this run keeps progress in memory";
        break;
    }
    attach(memoryDatabase);
    return Opened::InMemory;
}

ProgressStore::Attempt ProgressStore::attach(const QString &databaseName)
{
    // Frees the connection name first, since open() may call this up to three times with the same
    // one.
    detach();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databaseName);
    if (!db.open()) {
        qCWarning(lcProgress) << "opening the progress file failed:" << db.lastError().text();
        return Attempt::Unusable;
    }
    // SQLite reads the file lazily: the check is the first real read of a file that is no
    // database at all, and finds damaged pages in one that is.
    const QString check = scalar(db, QStringLiteral("PRAGMA quick_check"));
    if (check != QLatin1String("ok")) {
        qCWarning(lcProgress) << "the progress file failed its check:" << check;
        return Attempt::Unusable;
    }
    QString error;
    switch (ProgressSchema::upgrade(db, &error)) {
    case ProgressSchema::Upgrade::Done:
        // Readers never wait for a writer, and a write is one append to the log. Switched on
        // only now: the journal mode is written into the file, which a newer program's must
        // not be.
        if (databaseName != memoryDatabase &&
            scalar(db, QStringLiteral("PRAGMA journal_mode = WAL")) != QLatin1String("wal")) {
            return Attempt::Unusable;
        }
        // In WAL mode this leaves out the sync at each commit: a power cut may lose the latest
        // saves but does not damage the file. The setting belongs to the connection, so each
        // attach makes it again.
        scalar(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
        return Attempt::Usable;
    case ProgressSchema::Upgrade::TooNew:
        return Attempt::TooNew;
    case ProgressSchema::Upgrade::Failed:
        qCWarning(lcProgress) << "the progress file could not be upgraded:" << error;
        break;
    }
    return Attempt::Unusable;
}

void ProgressStore::detach()
{
    // Makes the call harmless before the first attach and when repeated.
    if (!QSqlDatabase::contains(m_connection))
        return;
    // The temporary handle is gone at the end of this statement, as removeDatabase() requires that
    // no copy is in use. Passing false keeps Qt from reopening a closed connection just to close
    // it.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool ProgressStore::moveAside()
{
    // The connection has to be closed before the renames, so that SQLite no longer holds the
    // files.
    detach();
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".damaged-") + stamp;
    // Two moves within one second would share a stamp, so a taken name gets -2, then -3, and so
    // on.
    for (int n = 2; QFile::exists(target); ++n)
        target = m_path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // The empty suffix stands for the database itself. The log keeps its suffix behind the new
    // name, so SQLite still finds it beside the damaged file.
    for (const QString &suffix : companionSuffixes) {
        const QString from = m_path + suffix;
        if (QFile::exists(from) && !QFile::rename(from, target + suffix)) {
            qCWarning(lcProgress) << "could not move" << from << "aside";
            return false;
        }
    }
    m_movedAside = target;
    return true;
}

std::optional<LessonProgress> ProgressStore::load(const QString &userId,
                                                  const QString &vimeoId) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT position_us, duration_us, completed FROM lesson_progress"
                                 " WHERE user_id = ? AND vimeo_id = ?"));
    query.addBindValue(userId);
    query.addBindValue(vimeoId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    // The order of the selected columns must match both these indexes and the field order of
    // LessonProgress.
    return LessonProgress{query.value(0).toLongLong(), query.value(1).toLongLong(),
                          query.value(2).toBool()};
}

QHash<QString, LessonProgress> ProgressStore::lessonsOf(const QString &userId) const
{
    QHash<QString, LessonProgress> lessons;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT vimeo_id, position_us, duration_us, completed"
                                 " FROM lesson_progress WHERE user_id = ?"));
    query.addBindValue(userId);
    if (!query.exec())
        return lessons;
    while (query.next()) {
        // The user and lesson together are the primary key, so no lesson appears twice for one
        // user and insert() overwrites nothing.
        lessons.insert(query.value(0).toString(),
                       LessonProgress{query.value(1).toLongLong(), query.value(2).toLongLong(),
                                      query.value(3).toBool()});
    }
    return lessons;
}

bool ProgressStore::save(const QString &userId, const QString &vimeoId,
                         const LessonProgress &progress)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // In the update part, a plain column name is the stored row and excluded is the row being
    // saved. Stored completed 1 against a saved 0 gives max 1, while the position is simply
    // replaced, even by a smaller one.
    query.prepare(QStringLiteral(
        "INSERT INTO lesson_progress"
        " (user_id, vimeo_id, position_us, duration_us, completed, updated_at)"
        " VALUES (?, ?, ?, ?, ?, ?)"
        " ON CONFLICT (user_id, vimeo_id) DO UPDATE SET"
        " position_us = excluded.position_us, duration_us = excluded.duration_us,"
        " completed = max(completed, excluded.completed), updated_at = excluded.updated_at"));
    query.addBindValue(userId);
    query.addBindValue(vimeoId);
    query.addBindValue(progress.positionUs);
    query.addBindValue(progress.durationUs);
    query.addBindValue(progress.completed ? 1 : 0);
    query.addBindValue(QDateTime::currentSecsSinceEpoch());
    if (query.exec())
        return true;
    qCWarning(lcProgress) << "saving progress failed:" << query.lastError().text();
    return false;
}

bool ProgressStore::removeUser(const QString &userId)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("DELETE FROM lesson_progress WHERE user_id = ?"));
    query.addBindValue(userId);
    // Deleting no rows is a success as well, so a user without progress gives true.
    if (query.exec())
        return true;
    qCWarning(lcProgress) << "removing a user's progress failed:" << query.lastError().text();
    return false;
}
