/*
 * Queues encoded frames and whole snapshots under a mutex, while one thread swaps the queue out
 * and does the disk work unlocked, so that queueing never waits for a sync. Two counters join the
 * sides: flush() notes how many jobs were submitted and waits until as many are completed. The
 * descriptor belongs to that thread until the destructor has joined it.
 */
#include "box_writer.h"

#include "box_frame.h"
#include "box_io.h"
#include "box_log.h"

#include <fcntl.h>

// m_thread is the last member declared, so run() starts only after the mutex, the queue and the
// counters exist.
BoxWriter::BoxWriter(BoxPaths paths, int boxFd)
    : m_paths(std::move(paths)), m_fd(boxFd), m_thread([this] { run(); })
{
}

BoxWriter::~BoxWriter()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    BoxIo::close(m_fd);
}

void BoxWriter::append(QByteArray frame)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.emplace_back(std::move(frame));
        ++m_submitted;
    }
    m_wake.notify_one();
}

void BoxWriter::compact(BoxEntries entries)
{
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.emplace_back(std::move(entries));
        ++m_submitted;
    }
    m_wake.notify_one();
}

bool BoxWriter::flush()
{
    std::unique_lock lock(m_mutex);
    const quint64 target = m_submitted;
    m_done.wait(lock, [&] { return m_completed >= target; });
    // Reading the failure clears it, so one failed batch is reported by one flush() only.
    return !std::exchange(m_failed, false);
}

void BoxWriter::run()
{
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            // Stopping counts only once the queue is empty; jobs queued before the destructor ran
            // are still written.
            if (m_jobs.empty())
                return;
            jobs.swap(m_jobs);
        }
        const auto count = jobs.size();
        const bool ok = persist(jobs);
        {
            const std::scoped_lock lock(m_mutex);
            m_completed += count;
            m_failed = m_failed || !ok;
        }
        m_done.notify_all();
    }
}

bool BoxWriter::persist(std::deque<Job> &jobs)
{
    // A rewrite already holds the effect of every write before it.
    bool ok = true;
    // Searches from the newest job back. With A, B, snapshot, C queued, the snapshot is rewritten,
    // base() points at C, and the erase drops A, B and the snapshot. What remains holds frames
    // only, which the std::get below relies on.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
        if (const auto *entries = std::get_if<BoxEntries>(&*job)) {
            ok = rewrite(*entries);
            jobs.erase(jobs.begin(), job.base());
            break;
        }
    }
    QByteArray frames;
    for (const Job &job : jobs)
        frames += std::get<QByteArray>(job);
    if (!frames.isEmpty())
        ok = appendFrames(frames) && ok;
    return ok;
}

bool BoxWriter::appendFrames(const QByteArray &frames)
{
    // Taken before writing, as the length to return to: if 30 of 50 bytes reach a 100-byte file,
    // it is cut back to 100.
    const auto before = BoxIo::size(m_fd);
    if (before && BoxIo::writeAll(m_fd, frames) && BoxIo::sync(m_fd))
        return true;
    qCWarning(lcBox) << "could not write to" << m_paths.box << ":" << BoxIo::errorText();
    // Take a partly written frame back off, so that later writes do not land behind it.
    if (before && !BoxIo::truncate(m_fd, *before))
        qCWarning(lcBox) << "could not cut" << m_paths.box << "back:" << BoxIo::errorText();
    return false;
}

bool BoxWriter::rewrite(const BoxEntries &entries)
{
    QByteArray frames;
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        frames += BoxFrame::encode(entry.key(), entry.value());

    // The copy's descriptor becomes the box's once the copy is moved over it.
    const int copyFd = BoxIo::open(m_paths.copy, O_RDWR | O_CREAT | O_TRUNC | O_APPEND);
    if (copyFd < 0) {
        qCWarning(lcBox) << "could not create" << m_paths.copy << ":" << BoxIo::errorText();
        return false;
    }
    if (!BoxIo::writeAll(copyFd, frames) || !BoxIo::sync(copyFd) ||
        !BoxIo::rename(m_paths.copy, m_paths.box)) {
        qCWarning(lcBox) << "could not compact" << m_paths.box << ":" << BoxIo::errorText();
        BoxIo::close(copyFd);
        BoxIo::remove(m_paths.copy);
        return false;
    }
    // The old descriptor still refers to the replaced file, where further appends would be lost.
    // The swap comes before the directory sync because the rename has taken effect even if that
    // sync fails.
    BoxIo::close(std::exchange(m_fd, copyFd));
    if (!BoxIo::syncDirectory(m_paths.directory)) {
        qCWarning(lcBox) << "could not sync" << m_paths.directory << ":" << BoxIo::errorText();
        return false;
    }
    return true;
}
