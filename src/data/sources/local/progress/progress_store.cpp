/*
 * Keeps students' progress, notes, cards and bookmarks in one SQLite database: the file at m_path
 * or, when that cannot be used, memory for the run. open must come first; it picks the database
 * through attach, and the other methods reach it by the name m_connection. Writes go through
 * write, which on a disk failure carries the rows into memory and runs the same statement again
 * there. Reads run straight on the connection and come back empty on failure. Each attach drops
 * the former connection, so anything needed from it must be copied out before.
 */
#include "data/sources/local/progress/progress_store.h"

#include "data/sources/local/progress/lesson_card_statements.h"
#include "data/sources/local/progress/note_statements.h"
#include "data/sources/local/progress/progress_fault.h"
#include "data/sources/local/progress/progress_rows.h"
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

struct Answer
{
    std::optional<QString> value; // the first column of the first row; none on failure
    QSqlError error;
};

Answer ask(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        return {std::nullopt, query.lastError()};
    return {query.value(0).toString(), {}};
}

} // namespace

// The object's address in hexadecimal makes the connection name, so two stores alive at once never
// share a connection: one at 0x1f40 gets "quorvel-progress-1f40".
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
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    switch (attach(m_path)) {
    case Attempt::Usable:
        return Opened::File;
    case Attempt::TooNew:
        qCWarning(lcProgress) << "the progress file was written by a newer Quorvel; this run keeps"
                                 " progress in memory and leaves the file as it is";
        // Attaching the memory database first closes the newer program's file, which attach left
        // before changing its layout or journal mode.
        attach(memoryDatabase);
        return Opened::InMemory;
    case Attempt::Damaged:
        if (!moveAside())
            return keepInMemory({}, QStringLiteral("the damaged progress file cannot be moved"));
        // With the damaged file out of the way, the same path now makes a new file, and attach
        // builds its tables from the first step on.
        if (attach(m_path) == Attempt::Usable) {
            qCWarning(lcProgress) << "the progress file could not be read; it was moved to"
                                  << m_movedAside << "and a fresh one made";
            return Opened::ReplacedDamaged;
        }
        // A damaged file's rows are not carried over.
        return keepInMemory({}, QStringLiteral("no fresh progress file can be made"));
    case Attempt::Unwritable:
        break;
    }
    // The rows are read over a separate connection before keepInMemory switches databases, so the
    // run starts from what the file still gives.
    return keepInMemory(ProgressRows::readFile(m_path),
                        QStringLiteral("the progress file cannot be used on this disk now"));
}

ProgressStore::Opened ProgressStore::keepInMemory(const StoredRows &rows, const QString &why)
{
    // This attach closes the connection in use, so rows must be a copy made earlier. It also
    // creates the tables that writeAll fills.
    attach(memoryDatabase);
    // The false stands for "do not open it": a closed connection is handed back as it is instead
    // of being opened again behind the store's back.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    ProgressRows::writeAll(db, rows);
    // From here on write no longer tries to move into memory, since the store is already there.
    m_unwritable = true;
    qCWarning(lcProgress).noquote()
        << why << "at" << m_path << "- it is left as it is, and this run keeps progress in"
        << "memory, starting from" << rows.progress.size() << "rows and" << rows.notes.size()
        << "notes of it";
    return Opened::Unwritable;
}

// Opens the database under the store's connection name and readies it in a fixed order: check,
// layout upgrade, journal mode. The result tells open what to do with the file. On a failure the
// connection stays registered until the next detach.
ProgressStore::Attempt ProgressStore::attach(const QString &databaseName)
{
    detach();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databaseName);
    // Only damage moves a file aside; any other failure leaves a file that may be sound.
    const auto failed = [](const QSqlError &error) {
        // Errors of kind Other, a busy file for instance, count as Unwritable too, so the file
        // stays where it is.
        return ProgressFault::of(error) == ProgressFault::Kind::Damage ? Attempt::Damaged
                                                                       : Attempt::Unwritable;
    };
    if (!db.open()) {
        qCWarning(lcProgress) << "opening the progress file failed:" << db.lastError().text();
        return failed(db.lastError());
    }
    // SQLite reads the file lazily: the check is the first real read of a file that is no
    // database at all, and finds damaged pages in one that is.
    const Answer check = ask(db, QStringLiteral("PRAGMA quick_check"));
    if (!check.value) {
        qCWarning(lcProgress) << "the progress file could not be checked:" << check.error.text();
        return failed(check.error);
    }
    // A sound file answers with the single row "ok"; otherwise the first row describes a problem,
    // and that text goes to the log.
    if (*check.value != QLatin1String("ok")) {
        qCWarning(lcProgress) << "the progress file failed its check:" << *check.value;
        return Attempt::Damaged;
    }
    QSqlError error;
    switch (ProgressSchema::upgrade(db, &error)) {
    case ProgressSchema::Upgrade::Done:
        break;
    case ProgressSchema::Upgrade::TooNew:
        return Attempt::TooNew;
    case ProgressSchema::Upgrade::Failed:
        qCWarning(lcProgress) << "the progress file could not be upgraded:" << error.text();
        return failed(error);
    }
    // Readers never wait for a writer, and a write is one append to the log. Switched on only
    // now: the journal mode is written into the file, which a newer program's must not be.
    if (databaseName != memoryDatabase) {
        const Answer mode = ask(db, QStringLiteral("PRAGMA journal_mode = WAL"));
        // SQLite answers with the mode now in force. If it cannot switch, it may name the old one,
        // such as "delete", without an error; that is Unwritable, while a missing answer is judged
        // by its error.
        if (mode.value != QLatin1String("wal")) {
            qCWarning(lcProgress) << "the progress file's log cannot be used:"
                                  << mode.value.value_or(mode.error.text());
            return mode.value ? Attempt::Unwritable : failed(mode.error);
        }
    }
    // With the write-ahead log, NORMAL does not sync at each commit: a power cut may lose the last
    // commits but does not damage the file.
    ask(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    return Attempt::Usable;
}

void ProgressStore::detach()
{
    // Makes a call without a connection harmless, as in the first attach or the destructor of a
    // store never opened.
    if (!QSqlDatabase::contains(m_connection))
        return;
    // The handle is a temporary that is gone by the end of this line, so none is left when the
    // connection is removed.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool ProgressStore::moveAside()
{
    // The file must be closed before it is renamed; Windows, for one, refuses to rename a database
    // that is held open.
    detach();
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = m_path + QStringLiteral(".damaged-") + stamp;
    // Files moved within the same second get a number: after ".damaged-S" come ".damaged-S-2" and
    // ".damaged-S-3", so an earlier one is not overwritten.
    for (int n = 2; QFile::exists(target); ++n)
        target = m_path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    // The suffix goes after the new name, so the log still sits beside its database under the name
    // SQLite looks for. Companions that do not exist are skipped.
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

// Runs the statement once, and a second time in memory if the disk refused it. The statement must
// therefore prepare and bind everything on the query it is given, and leave nothing behind from a
// failed first run. `what` is used in the log text only.
bool ProgressStore::write(const char *what, const std::function<bool(QSqlQuery &)> &statement)
{
    StoredRows rows;
    {
        // The handle and the query must be gone before keepInMemory removes this connection, hence
        // the block; only the copied rows outlive it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery query(db);
        if (statement(query))
            return true;
        const QSqlError error = query.lastError();
        qCWarning(lcProgress) << what << "failed:" << error.text();
        // Moving into memory helps only against a disk failure, and only once. A statement that
        // returns false without an SQLite error is of kind Other and ends here as well.
        if (m_unwritable || ProgressFault::of(error) != ProgressFault::Kind::Disk)
            return false;
        // The connection still reads what the file and its log hold.
        query.finish();
        rows = ProgressRows::readAll(db);
    }
    keepInMemory(rows, QStringLiteral("the disk refused %1").arg(QLatin1String(what)));
    QSqlQuery again(QSqlDatabase::database(m_connection, false));
    // The caller gets the result of this second run, so a write that succeeds in memory counts as
    // done.
    return statement(again);
}

std::optional<LessonProgress> ProgressStore::load(const QString &userId,
                                                  const QString &vimeoId) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT position_us, duration_us, completed FROM lesson_progress"
                                 " WHERE user_id = ? AND vimeo_id = ?"));
    query.addBindValue(userId);
    query.addBindValue(vimeoId);
    // A failed read and a lesson without a row both give none.
    if (!query.exec() || !query.next())
        return std::nullopt;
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
        lessons.insert(query.value(0).toString(),
                       LessonProgress{query.value(1).toLongLong(), query.value(2).toLongLong(),
                                      query.value(3).toBool()});
    }
    return lessons;
}

bool ProgressStore::save(const QString &userId, const QString &vimeoId,
                         const LessonProgress &progress)
{
    // The position may go backwards, but completion may not: max(1, 0) keeps a finished lesson
    // finished when it is played again. The card and bookmark columns are not named, so an
    // existing row keeps them and a new one gets their defaults.
    return write("saving progress", [&](QSqlQuery &query) {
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
        return query.exec();
    });
}

bool ProgressStore::removeUser(const QString &userId)
{
    return write("removing a user's progress", [&](QSqlQuery &query) {
        // Both deletes use the one query, so after a failure write reads the error of the
        // statement that failed. A second run repeats both on the rows carried into memory.
        if (!NoteStatements::removeUser(query, userId))
            return false;
        query.prepare(QStringLiteral("DELETE FROM lesson_progress WHERE user_id = ?"));
        query.addBindValue(userId);
        return query.exec();
    });
}

std::optional<qint64> ProgressStore::addNote(const QString &userId, const LessonNote &note)
{
    std::optional<qint64> id;
    write("saving a note", [&](QSqlQuery &query) {
        if (!NoteStatements::insert(query, userId, note))
            return false;
        // Set only after an insert that went through, in whichever run that was. It stays none
        // when both fail, which is why the result of write is not needed.
        id = query.lastInsertId().toLongLong();
        return true;
    });
    return id;
}

bool ProgressStore::editNote(const QString &userId, qint64 noteId, const QString &text)
{
    // An id that is unknown or another user's gives false and a logged failure, but does not move
    // the store into memory.
    return write("editing a note", [&](QSqlQuery &query) {
        return NoteStatements::updateText(query, userId, noteId, text);
    });
}

bool ProgressStore::removeNote(const QString &userId, qint64 noteId)
{
    return write("removing a note",
                 [&](QSqlQuery &query) { return NoteStatements::remove(query, userId, noteId); });
}

QList<LessonNote> ProgressStore::notesOf(const QString &userId, const QString &vimeoId) const
{
    return NoteStatements::ofLesson(QSqlDatabase::database(m_connection, false), userId, vimeoId);
}

QList<StudentNote> ProgressStore::allNotesOf(const QString &userId) const
{
    return NoteStatements::allOf(QSqlDatabase::database(m_connection, false), userId);
}

bool ProgressStore::rememberLesson(const QString &userId, const QString &vimeoId,
                                   const LessonCard &card)
{
    return write("keeping a lesson's card", [&](QSqlQuery &query) {
        return LessonCardStatements::remember(query, userId, vimeoId, card);
    });
}

QList<StartedLesson> ProgressStore::startedLessons(const QString &userId, int limit) const
{
    return LessonCardStatements::started(QSqlDatabase::database(m_connection, false), userId,
                                         limit);
}

bool ProgressStore::setBookmarked(const QString &userId, const QString &vimeoId,
                                  const LessonCard &card, bool bookmarked)
{
    // Capturing by reference works because write runs the statement before it returns and keeps no
    // copy of it.
    return write("keeping a bookmark", [&](QSqlQuery &query) {
        return LessonCardStatements::setBookmarked(query, userId, vimeoId, card, bookmarked);
    });
}

QList<LessonCard> ProgressStore::bookmarksOf(const QString &userId) const
{
    return LessonCardStatements::bookmarked(QSqlDatabase::database(m_connection, false), userId);
}
