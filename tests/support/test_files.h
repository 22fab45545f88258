#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// Whole-file reads and writes of the tests.
namespace TestFiles {

// The file's bytes; empty when it cannot be read.
QByteArray read(const QString &path);
// Replaces the file's content; false when it could not be written whole.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes);

// Something other than a small regular file, made where a file is expected.
enum class Obstacle {
    folder,
    fifo,     // reading it waits for a writer that never comes
    sparse3GB // takes no room on disk, but reading it whole takes 3 GB of memory
};
[[nodiscard]] bool makeObstacle(const QString &path, Obstacle obstacle);

} // namespace TestFiles

Q_DECLARE_METATYPE(TestFiles::Obstacle)
