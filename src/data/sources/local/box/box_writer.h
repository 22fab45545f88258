#pragma once

#include "box_paths.h"
#include "box_types.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <variant>

// Persists a box's writes in the order they were made, on a thread of its own, so that the
// caller never waits for the disk. A write counts as done only once it is synced to disk;
// writes that queue up while the disk is busy are appended and synced together.
class BoxWriter
{
public:
    // Takes over boxFd, the box file opened for appending.
    BoxWriter(BoxPaths paths, int boxFd);
    BoxWriter(const BoxWriter &) = delete;
    BoxWriter &operator=(const BoxWriter &) = delete;
    // Finishes every pending write first.
    ~BoxWriter();

    void append(QByteArray frame);
    // Rewrites the box as exactly these entries: written to the copy, synced, then moved over
    // the box file. The entries must include every write handed over before.
    void compact(BoxEntries entries);
    // Waits until every write handed over so far is on disk; false when one of the writes
    // since the previous flush failed.
    bool flush();
    // True while the file lacks a write that failed (a full disk): memory holds it, and only a
    // rewrite of the whole box puts the file level with memory again. A failed compaction
    // leaves the file as it was, lacking nothing.
    bool behind() const { return m_behind; }
    // Called on the writer's thread when the file starts to lack a write: once until a rewrite
    // puts it level again. It must only post work to its owner.
    void setFailureHandler(std::function<void()> handler);

private:
    using Job = std::variant<QByteArray, BoxEntries>;

    void run();
    bool persist(std::deque<Job> &jobs);
    bool appendFrames(const QByteArray &frames);
    bool rewrite(const BoxEntries &entries);
    // Logged for the first failure of a run of them only: a full disk fails every write.
    void reportFailure(const QString &what);
    void noteOutcome(bool ok);
    void fallBehind();

    const BoxPaths m_paths;
    int m_fd; // used by the writer thread only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Job> m_jobs;
    quint64 m_submitted = 0;
    quint64 m_completed = 0;
    bool m_failed = false;
    bool m_stopping = false;
    std::function<void()> m_onFailure;
    std::atomic<bool> m_behind = false;
    qint64 m_failedInARow = 0;       // writer thread only
    bool m_failureReported = false;  // writer thread only
    bool m_compactionFailed = false; // writer thread only
    std::thread m_thread;
};
