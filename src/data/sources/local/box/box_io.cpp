/*
 * Carries out the box's file operations on POSIX descriptors and paths. Opening, reading, writing,
 * syncing and truncating are retried when a signal interrupts them, and short reads and writes are
 * continued where they stopped. The reason for a failure stays in errno, which errorText() reads,
 * so callers must ask for it before another call changes it.
 */
#include "box_io.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoxIo {
namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

int open(const QString &path, int flags)
{
    int fd;
    do {
        fd = ::open(native(path).constData(), flags | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool close(int fd)
{
    // A close interrupted by a signal has still released the descriptor on Linux.
    return ::close(fd) == 0 || errno == EINTR;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += written;
    }
    return true;
}

bool sync(int fd)
{
    int result;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool syncDirectory(const QString &directory)
{
    // Syncing a file need not cover its name; the directory entry is made durable through a
    // descriptor of the folder.
    const int fd = open(directory, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = sync(fd);
    // The close may replace the errno of a failed sync.
    const int savedErrno = errno;
    close(fd);
    errno = savedErrno;
    return synced;
}

std::optional<QByteArray> readAll(int fd)
{
    const auto total = size(fd);
    if (!total)
        return std::nullopt;
    QByteArray bytes(qsizetype(*total), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pread takes its own offset, so reading starts at byte 0 and leaves the file position
        // alone.
        const ssize_t got = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        // The file became shorter than the size taken above; only the bytes read are returned.
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

std::optional<qint64> size(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    if (!S_ISREG(info.st_mode)) {
        // fstat succeeded, so errno must be set by hand to give the caller a reason.
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    return qint64(info.st_size);
}

std::optional<QString> unfitForBox(int fd, qint64 maximumBytes)
{
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return errorText();
    if (S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return errorText();
    }
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_size > maximumBytes)
        return QStringLiteral("%1 bytes, more than a settings box may hold (%2)")
            .arg(qint64(info.st_size))
            .arg(maximumBytes);
    return std::nullopt;
}

bool truncate(int fd, qint64 size)
{
    int result;
    do {
        result = ::ftruncate(fd, off_t(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool rename(const QString &from, const QString &to)
{
    // Replaces an existing target in one step, so the name refers to either the old or the new
    // file.
    return ::rename(native(from).constData(), native(to).constData()) == 0;
}

bool remove(const QString &path)
{
    // A file already gone counts as removed.
    return ::unlink(native(path).constData()) == 0 || errno == ENOENT;
}

bool exists(const QString &path)
{
    struct stat info;
    // lstat does not follow links, so a dangling link counts as existing; an error reads as
    // absent.
    return ::lstat(native(path).constData(), &info) == 0;
}

QString errorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace BoxIo
