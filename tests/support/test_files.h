#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes of the tests.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString &path);
// Replaces the file's content; false when it could not be written whole.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes);

} // namespace TestFiles
