#pragma once

#include "box_paths.h"
#include "box_types.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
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

private:
    using Job = std::variant<QByteArray, BoxEntries>;

    void run();
    bool persist(std::deque<Job> &jobs);
    bool appendFrames(const QByteArray &frames);
    bool rewrite(const BoxEntries &entries);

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
    std::thread m_thread;
};
