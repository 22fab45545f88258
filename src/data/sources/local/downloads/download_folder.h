#pragma once

#include <QString>

// Where a student's downloads live: one folder per student under the program's data folder
// (~/.local/share/Quorvel/Quorvel/downloads/<student>/ on Linux), holding the sealed lessons,
// their posters and the index. Nothing of it is readable without the student's key.
namespace DownloadFolder {

// All students' downloads.
QString root();
// The folder of one student (made when missing); empty for an id that cannot name one.
QString forStudent(const QString &studentId);
// Deletes one student's folder, or every student's for an empty id; true when none is left.
bool remove(const QString &studentId);
// Free bytes on the disk of the downloads, -1 when unknown.
qint64 freeBytes();

} // namespace DownloadFolder
