#pragma once

#include "box_lock.h"
#include "box_types.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class BoxWriter;

// A named key-value box kept in one file of frames (see box_frame.h and box_paths.h).
// Every entry lives in memory; reads are answered from memory, writes change memory at once
// and are persisted in order by a writer thread. Open boxes hold their lock file.
class Box
{
public:
    enum class OpenStatus { Opened, Locked, Failed };
    struct OpenResult
    {
        OpenStatus status;
        std::unique_ptr<Box> box; // set when Opened
        QString error;            // why, when not Opened
    };

    // Opens (or creates) the box NAME in the directory, creating the directory if needed.
    // Locked: another opener holds the box.
    static OpenResult open(const QString &directory, const QString &name);

    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;
    // Finishes every pending write, then releases the lock.
    ~Box();

    // Invalid when absent; a yes/no as bool, a text as QString, a "none" as std::nullptr_t.
    QVariant get(const QString &key) const;
    QVariant get(quint32 key) const;
    // Accepts yes/no (bool) and text (QString) values; anything else is refused and logged.
    bool put(const QString &key, const QVariant &value);
    qsizetype size() const { return m_entries.size(); }

    // Waits until every write so far is on disk; false when one of them failed since the
    // previous flush (memory still holds the value). After a failed write, the box is first
    // written whole once more, so that a disk with room again gets what memory holds.
    bool flush();
    // Called on the writer's thread when a value cannot be written (a full disk): it stays in
    // memory, and the file lacks it until a later write finds room and writes the whole box.
    // Once until then. It must only post work to its owner.
    void setWriteFailureHandler(std::function<void()> handler);

    // Compaction pays off when more than 60 frames are superseded and they are more than
    // 15 % of the live entries.
    static bool needsCompaction(qint64 superseded, qint64 live);

private:
    Box(BoxLock lock, BoxEntries entries, qint64 frames, std::unique_ptr<BoxWriter> writer);
    QVariant lookUp(const BoxKey &key) const;

    BoxLock m_lock; // declared first: released only after the writer has finished
    BoxEntries m_entries;
    qint64 m_frames; // frames in the file once every pending write is persisted
    std::unique_ptr<BoxWriter> m_writer;
};
