#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvel::backend {

using Bytes = std::vector<unsigned char>;

// A prepared statement; values only ever enter SQL through the bind calls.
class Statement
{
public:
    Statement(sqlite3 *db, std::string_view sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, std::int64_t value);
    Statement &bind(int index, std::string_view value);
    Statement &bind(int index, const Bytes &value);
    Statement &bindNull(int index);

    // True while a row is available.
    bool step();
    void run(); // steps to completion, for statements without rows

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    Bytes blob(int column) const;

private:
    void check(int code) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

// One connection shared by the server threads; callers hold lock() around each
// unit of work so that multi-statement changes stay atomic.
class Database
{
public:
    explicit Database(const std::filesystem::path &file);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    [[nodiscard]] std::unique_lock<std::mutex> lock();
    Statement prepare(std::string_view sql);
    void exec(const std::string &sql);
    std::int64_t lastInsertId() const;

    // Runs work inside BEGIN IMMEDIATE/COMMIT; rolls back when it throws.
    // The caller already holds lock().
    void transaction(const std::function<void()> &work);

private:
    sqlite3 *m_db = nullptr;
    std::mutex m_mutex;
};

} // namespace quorvel::backend
