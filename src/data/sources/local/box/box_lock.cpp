/*
 * Takes and gives up an flock on a lock file through one owned descriptor, with -1 meaning none.
 * Moving hands the descriptor over and empties the source, so a single object closes it, and
 * closing is what releases the lock.
 */
#include "box_lock.h"

#include "box_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <utility>

BoxLock::BoxLock(BoxLock &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

BoxLock &BoxLock::operator=(BoxLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

BoxLock::~BoxLock()
{
    release();
}

BoxLock::Outcome BoxLock::acquire(const QString &path, QString *error)
{
    release();
    const int fd = BoxIo::open(path, O_RDWR | O_CREAT);
    if (fd < 0) {
        *error = BoxIo::errorText();
        return Outcome::Failed;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // Read before the close below, which may change errno; EWOULDBLOCK means another opener
        // holds the lock.
        const bool busy = errno == EWOULDBLOCK;
        *error = BoxIo::errorText();
        BoxIo::close(fd);
        return busy ? Outcome::Busy : Outcome::Failed;
    }
    m_fd = fd;
    return Outcome::Held;
}

void BoxLock::release()
{
    if (m_fd >= 0)
        BoxIo::close(std::exchange(m_fd, -1));
}
