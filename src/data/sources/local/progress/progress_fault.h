#pragma once

#include <QSqlError>

// What a failure of SQLite says about the progress file. Only damage is a reason to move a file
// aside: a full or read-only disk, or a failing device, leaves a file that may well be sound.
namespace ProgressFault {

enum class Kind {
    Damage, // the file is no database, or its pages do not hold together
    Disk,   // the disk took no write, or no read: full, read-only, failing, out of reach
    Other,  // anything else (a busy file, a wrong statement)
};

Kind of(const QSqlError &error);

} // namespace ProgressFault
