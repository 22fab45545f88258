#pragma once

#include <QString>

// An exclusive lock on a box's lock file, taken without waiting and held until destruction.
// The lock belongs to the open file description, so a second opener is refused whether it is
// another process or another open in this one.
class BoxLock
{
public:
    enum class Outcome { Held, Busy, Failed };

    BoxLock() = default;
    BoxLock(const BoxLock &) = delete;
    BoxLock &operator=(const BoxLock &) = delete;
    BoxLock(BoxLock &&other) noexcept;
    BoxLock &operator=(BoxLock &&other) noexcept;
    ~BoxLock();

    // On Failed, *error says why.
    Outcome acquire(const QString &path, QString *error);

private:
    void release();

    int m_fd = -1;
};
