/*
 * Queues frames and whole-box rewrites under m_mutex and carries them out on one thread, in order.
 * run() takes the entire queue at once, and persist() reduces it to at most one rewrite and one
 * synced append. The outcome goes back through m_completed and m_failed, which flush() waits on
 * and reads. The disk work runs without the mutex, so callers can go on queueing meanwhile.
 */
#include "box_writer.h"

#include "box_frame.h"
#include "box_io.h"
#include "box_log.h"

#include <fcntl.h>

// m_thread is declared last in the class, so every field that run() touches is initialised before
// the thread starts.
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
    // run() returns only once the queue is empty, so the join lasts until every pending job has
    // been tried. The descriptor is closed after it because the thread may still use or replace
    // it.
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

void BoxWriter::setFailureHandler(std::function<void()> handler)
{
    const std::scoped_lock lock(m_mutex);
    m_onFailure = std::move(handler);
}

bool BoxWriter::flush()
{
    std::unique_lock lock(m_mutex);
    // Fixed before the wait, so that writes queued by others meanwhile do not prolong it: with 5
    // submitted and 3 completed, it waits for the count to reach 5.
    const quint64 target = m_submitted;
    m_done.wait(lock, [&] { return m_completed >= target; });
    // Reading the flag clears it, so a failure is told to one flush only.
    return !std::exchange(m_failed, false);
}

void BoxWriter::run()
{
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            jobs.swap(m_jobs);
        }
        // Counted before persist(), which erases the jobs a rewrite has covered. Those must still
        // count as completed, or flush() would never reach its target.
        const auto count = jobs.size();
        const bool ok = persist(jobs);
        noteOutcome(ok);
        {
            const std::scoped_lock lock(m_mutex);
            m_completed += count;
            m_failed = m_failed || !ok;
        }
        m_done.notify_all();
    }
}

void BoxWriter::noteOutcome(bool ok)
{
    // A run of failures ends once the file is level with memory again and compacts again, not
    // when an append happens to fit into what is left of the disk.
    if (!ok || m_behind || m_compactionFailed) {
        m_failedInARow += ok ? 0 : 1;
        return;
    }
    if (m_failedInARow > 0)
        qCInfo(lcBox) << "writes to" << m_paths.box << "go through again after" << m_failedInARow
                      << "that failed";
    m_failedInARow = 0;
    m_failureReported = false;
}

void BoxWriter::reportFailure(const QString &what)
{
    if (std::exchange(m_failureReported, true))
        return;
    qCWarning(lcBox).noquote() << what;
}

void BoxWriter::fallBehind()
{
    if (m_behind.exchange(true))
        return;
    std::function<void()> handler;
    {
        const std::scoped_lock lock(m_mutex);
        // Copied so that the handler runs with the mutex free; one that called append() or
        // compact() would otherwise deadlock.
        handler = m_onFailure;
    }
    if (handler)
        handler();
}

bool BoxWriter::persist(std::deque<Job> &jobs)
{
    // A rewrite holds the effect of every write before it. When it fails, the file still holds
    // all it held, and the frames before the rewrite are appended instead, if they fit.
    bool rewritten = true;
    // Searched from the newest job back, as the last rewrite covers any earlier ones.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job) {
        if (const auto *entries = std::get_if<BoxEntries>(&*job)) {
            rewritten = rewrite(*entries);
            m_compactionFailed = !rewritten;
            if (rewritten) {
                m_behind = false;
                // job.base() points just behind the rewrite: of frame A, rewrite, frame B, only B
                // is left to append.
                jobs.erase(jobs.begin(), job.base());
            }
            break;
        }
    }
    QByteArray frames;
    for (const Job &job : jobs) {
        if (const auto *frame = std::get_if<QByteArray>(&job))
            frames += *frame;
    }
    // A failed rewrite still reaches flush() as false here, but does not by itself mark the file
    // as behind.
    if (frames.isEmpty() || appendFrames(frames))
        return rewritten;
    fallBehind();
    return false;
}

bool BoxWriter::appendFrames(const QByteArray &frames)
{
    // The size to cut back to if the write fails. readBox() stops at the first broken frame, so
    // whatever followed a partial one would not be read.
    const auto before = BoxIo::size(m_fd);
    if (before && BoxIo::writeAll(m_fd, frames) && BoxIo::sync(m_fd))
        return true;
    reportFailure(QStringLiteral("could not write to %1: %2").arg(m_paths.box, BoxIo::errorText()));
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
        reportFailure(
            QStringLiteral("could not create %1: %2").arg(m_paths.copy, BoxIo::errorText()));
        return false;
    }
    // The copy is synced before the rename, so that the box's name does not come to point at
    // content that is not yet on disk.
    if (!BoxIo::writeAll(copyFd, frames) || !BoxIo::sync(copyFd) ||
        !BoxIo::rename(m_paths.copy, m_paths.box)) {
        // The message is built before the close and the remove, since either may change errno.
        reportFailure(
            QStringLiteral("could not compact %1: %2").arg(m_paths.box, BoxIo::errorText()));
        BoxIo::close(copyFd);
        BoxIo::remove(m_paths.copy);
        return false;
    }
    // The old descriptor still refers to the replaced file, and appends through it would not reach
    // the box.
    BoxIo::close(std::exchange(m_fd, copyFd));
    if (!BoxIo::syncDirectory(m_paths.directory)) {
        qCWarning(lcBox) << "could not sync" << m_paths.directory << ":" << BoxIo::errorText();
        return false;
    }
    return true;
}
