/*
 * Simulates a full or read-only disk in one of two ways, chosen in the constructor and remembered
 * in m_mounted. With root rights a small tmpfs is mounted over the folder and filled by a filler
 * file; otherwise the process's file-size limit and the folder's mode are changed. fill(),
 * makeRoom() and setReadOnly() each branch on m_mounted, and the destructor undoes whichever way
 * was taken.
 */
#include "constrained_disk.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char *diskOptions = "size=4m,mode=0700";

// Reads errno, so it has to be called straight after the call that failed.
QString lastError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// Once per thread: later mounts stay inside, and none reaches the machine's own table.
bool privateMountNamespace(QString *error)
{
    // unshare() moves only the calling thread, so the flag is per thread too. Threads already
    // running elsewhere keep seeing the plain folder.
    thread_local bool entered = false;
    if (entered)
        return true;
    if (unshare(CLONE_NEWNS) != 0) {
        *error = lastError("unshare");
        return false;
    }
    // The new namespace starts with the propagation of the old one; where "/" is shared, a mount
    // made here would spread back without this step.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        *error = lastError("mount --make-rprivate /");
        return false;
    }
    entered = true;
    return true;
}

} // namespace

ConstrainedDisk::ConstrainedDisk(QString folder) : m_folder(std::move(folder))
{
    m_filler = m_folder + QStringLiteral("/.filler");
    if (!QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("cannot make %1").arg(m_folder);
        return;
    }
    if (geteuid() != 0)
        return;
    if (!privateMountNamespace(&m_error))
        return;
    if (mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              diskOptions) != 0) {
        m_error = lastError("mount tmpfs");
        return;
    }
    m_mounted = true;
}

ConstrainedDisk::~ConstrainedDisk()
{
    if (m_limited)
        setrlimit(RLIMIT_FSIZE, &m_sizeLimit);
    // MNT_DETACH takes the mount away even while files on it are still open.
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    else
        chmod(QFile::encodeName(m_folder).constData(), 0700);
}

bool ConstrainedDisk::fill()
{
    if (!m_mounted) {
        // A write past the limit fails with EFBIG instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_sizeLimit) != 0) {
            m_error = lastError("getrlimit");
            return false;
        }
        // Only the soft limit drops; with the hard limit kept, an unprivileged process may raise
        // it again in makeRoom().
        rlimit none = m_sizeLimit;
        none.rlim_cur = 0;
        m_limited = setrlimit(RLIMIT_FSIZE, &none) == 0;
        return m_limited;
    }
    const int fd = ::open(QFile::encodeName(m_filler).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::array<char, 4096> block{};
    // A short write still counts as progress; the next one then fails and ends the loop.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Taken before close(), which may change errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

bool ConstrainedDisk::makeRoom()
{
    if (!m_mounted) {
        if (m_limited && setrlimit(RLIMIT_FSIZE, &m_sizeLimit) != 0)
            return false;
        m_limited = false;
        return true;
    }
    return QFile::remove(m_filler);
}

bool ConstrainedDisk::setReadOnly(bool readOnly)
{
    const QByteArray path = QFile::encodeName(m_folder);
    if (!m_mounted)
        return chmod(path.constData(), readOnly ? 0500 : 0700) == 0;
    // A remount replaces the flags, so nosuid and nodev must be named again. Going read-only fails
    // while a file on the disk is open for writing.
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return mount("tmpfs", path.constData(), "tmpfs", flags, diskOptions) == 0;
}
