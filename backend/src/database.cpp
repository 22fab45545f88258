/*
 * Wraps SQLite so that failures surface as exceptions and handles are released by destructors. A
 * statement is prepared, bound, stepped and then read, with column reads valid only after step()
 * returned true. The connection is opened without SQLite's own mutex, so every use of it,
 * including a statement's destruction, belongs under lock().
 */
#include "database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace quorvel::backend {

Statement::Statement(sqlite3 *db, std::string_view sql) : m_db(db)
{
    // On failure SQLite leaves the handle null, so nothing leaks when this throws and the
    // destructor does not run.
    check(sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_statement, nullptr));
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void Statement::check(int code) const
{
    if (code != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(m_db));
}

Statement &Statement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

Statement &Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be a temporary.
    // Parameter numbers start at 1, column numbers at 0.
    check(sqlite3_bind_text64(m_statement, index, value.data(), value.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
    return *this;
}

Statement &Statement::bind(int index, const Bytes &value)
{
    check(sqlite3_bind_blob64(m_statement, index, value.data(), value.size(), SQLITE_TRANSIENT));
    return *this;
}

Statement &Statement::bindNull(int index)
{
    check(sqlite3_bind_null(m_statement, index));
    return *this;
}

bool Statement::step()
{
    const int code = sqlite3_step(m_statement);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(m_db));
}

void Statement::run()
{
    while (step()) {
    }
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string Statement::text(int column) const
{
    // The text is fetched before its size, because the fetch may convert the value and change its
    // length. NULL reads as an empty string.
    const auto *data = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return data ? std::string(reinterpret_cast<const char *>(data), static_cast<std::size_t>(size))
                : std::string();
}

Bytes Statement::blob(int column) const
{
    const auto *data = static_cast<const unsigned char *>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    return data ? Bytes(data, data + size) : Bytes();
}

Database::Database(const std::filesystem::path &file)
{
    if (sqlite3_open_v2(file.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is copied first, since closing frees it.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // Waits up to 5 seconds for a lock held by another connection before reporting busy.
    sqlite3_busy_timeout(m_db, 5000);
    // SQLite leaves foreign keys unenforced unless each connection asks for them.
    exec("PRAGMA foreign_keys = ON");
    exec("PRAGMA journal_mode = WAL");
    // With WAL this still never corrupts the file; only a power cut may lose the last commits.
    exec("PRAGMA synchronous = NORMAL");
}

Database::~Database()
{
    // SQLite refuses to close a connection with unfinalized statements, so all Statement objects
    // must be gone by now.
    sqlite3_close(m_db);
}

std::unique_lock<std::mutex> Database::lock()
{
    return std::unique_lock<std::mutex>(m_mutex);
}

Statement Database::prepare(std::string_view sql)
{
    // Built directly in the caller's variable, which is why this works although Statement cannot
    // be copied.
    return {m_db, sql};
}

void Database::exec(const std::string &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("sqlite: " + text);
    }
}

std::int64_t Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void Database::transaction(const std::function<void()> &work)
{
    // Takes the write lock at once rather than at the first write. It stands outside the try
    // because a failed BEGIN leaves nothing to roll back. Calls cannot be nested, as SQLite
    // rejects a BEGIN inside a transaction.
    exec("BEGIN IMMEDIATE");
    try {
        work();
        // A COMMIT that fails also lands in the handler below, which rolls back and passes the
        // error on.
        exec("COMMIT");
    } catch (...) {
        exec("ROLLBACK");
        throw;
    }
}

} // namespace quorvel::backend
