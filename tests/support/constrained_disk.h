#pragma once

#include <QString>

#include <sys/resource.h>

// A folder on a disk that a test can fill up or make read-only, as a real disk does. As root
// it is a small tmpfs of its own, mounted in a mount namespace private to the calling thread
// (the machine never sees it; it goes with the process); otherwise the folder stays where it is,
// a file-size limit of the process stands in for the full disk (writes that would grow a file
// fail with EFBIG, SIGXFSZ ignored), and the folder's mode makes it read-only.
class ConstrainedDisk
{
public:
    // Makes the folder if needed, empty. Check isValid().
    explicit ConstrainedDisk(QString folder);
    ~ConstrainedDisk();
    ConstrainedDisk(const ConstrainedDisk &) = delete;
    ConstrainedDisk &operator=(const ConstrainedDisk &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString folder() const { return m_folder; }
    // A real disk of its own (tmpfs), or the stand-ins.
    bool isOwnDisk() const { return m_mounted; }

    // From now on no write finds room; makeRoom() gives it back.
    [[nodiscard]] bool fill();
    [[nodiscard]] bool makeRoom();
    [[nodiscard]] bool setReadOnly(bool readOnly);

private:
    QString m_folder;
    QString m_error;
    bool m_mounted = false;
    QString m_filler;
    rlimit m_sizeLimit{};
    bool m_limited = false;
};
