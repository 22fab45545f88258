#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Thin checked wrappers over the POSIX calls the store needs; every failure leaves errno set
// for errorText().
namespace BoxIo {

int open(const QString &path, int flags); // -1 on failure; always close-on-exec, mode 0600
bool close(int fd);
bool writeAll(int fd, QByteArrayView bytes);
bool sync(int fd);
bool syncDirectory(const QString &directory);
std::optional<QByteArray> readAll(int fd);
std::optional<qint64> size(int fd);
// Why the open file cannot be read as a box: not a regular file (a FIFO, a device, a folder)
// or larger than `maximumBytes`; none when it can. Reading such a file would hang or exhaust
// the memory.
std::optional<QString> unfitForBox(int fd, qint64 maximumBytes);
bool truncate(int fd, qint64 size);
bool rename(const QString &from, const QString &to);
bool remove(const QString &path);
bool exists(const QString &path);
QString errorText();

} // namespace BoxIo
