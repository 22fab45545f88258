#pragma once

#include <QSqlDatabase>
#include <QSqlError>

// The layout of the progress file and the way from any older layout to the current one. The
// file's layout number is SQLite's user_version; each step runs in its own transaction, so an
// interrupted upgrade leaves the file at the last finished step.
namespace ProgressSchema {

int currentVersion();

enum class Upgrade {
    Done,   // the file is at the current version now
    TooNew, // written by a newer program: left untouched
    Failed, // the file could not be read or changed (see `error`)
};

Upgrade upgrade(QSqlDatabase &db, QSqlError *error);

} // namespace ProgressSchema
