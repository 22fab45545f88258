#include "data/sources/local/progress/progress_fault.h"

// For the result codes only: the file is reached through Qt's driver.
#include <sqlite3.h>

namespace ProgressFault {

Kind of(const QSqlError &error)
{
    bool known = false;
    // Qt hands on SQLite's result code; an extended one carries the primary in its low byte.
    const int code = error.nativeErrorCode().toInt(&known) & 0xff;
    if (!known)
        return Kind::Other;
    switch (code) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Kind::Damage;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_NOLFS:
        return Kind::Disk;
    default:
        return Kind::Other;
    }
}

} // namespace ProgressFault
