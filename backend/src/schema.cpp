/*
 * Creates the tables and indexes for users, sign-in tokens, one-time codes and the lesson
 * catalogue. Each statement says IF NOT EXISTS, so a second run on the same database changes
 * nothing, and a column added here does not reach a table that already exists.
 */
#include "schema.h"

namespace quorvel::backend {

void createSchema(Database &db)
{
    db.exec(R"sql(
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    phone TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    is_admin INTEGER NOT NULL DEFAULT 0,
    identification_card TEXT,
    money_receipt TEXT,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
    digest BLOB PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS codes (
    email TEXT PRIMARY KEY COLLATE NOCASE,
    salt BLOB NOT NULL,
    digest BLOB NOT NULL,
    expires_at INTEGER NOT NULL,
    tries_left INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS categories (
    id INTEGER PRIMARY KEY,
    parent_id INTEGER REFERENCES categories(id),
    name TEXT NOT NULL,
    position INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS lessons (
    id INTEGER PRIMARY KEY,
    category_id INTEGER NOT NULL REFERENCES categories(id),
    title TEXT NOT NULL,
    vimeo_id TEXT NOT NULL UNIQUE,
    poster TEXT NOT NULL,
    is_free INTEGER NOT NULL DEFAULT 0,
    position INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS lessons_by_category ON lessons(category_id, position, id);
CREATE INDEX IF NOT EXISTS categories_by_parent ON categories(parent_id, position, id);
)sql");
}

} // namespace quorvel::backend
