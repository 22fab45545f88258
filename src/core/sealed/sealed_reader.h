#pragma once

#include "core/sealed/sealed_format.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// Reads a sealed file as the plain bytes it holds, anywhere in it, one chunk opened at a time.
// Not shared between threads: each reader belongs to the one that made it.
class SealedReader
{
public:
    enum class Problem {
        None,
        // No such file, or it cannot be read.
        Missing,
        // Not a sealed file, or one sealed under another key.
        Unreadable,
        // Shorter (or longer) than its header says.
        CutShort,
        // A chunk failed its check.
        Damaged,
    };

    static std::unique_ptr<SealedReader> open(const QString &path, const QByteArray &key,
                                              Problem *problem = nullptr);
    // Opens every chunk once: what a whole file read from start to end would meet.
    static Problem verify(const QString &path, const QByteArray &key);

    qint64 size() const { return m_header.plainSize; }
    // Up to `count` plain bytes from `offset` into `data`; 0 at the end, -1 when the chunk there
    // fails its check (from then on `problem()` is Damaged).
    qint64 read(qint64 offset, char *data, qint64 count);
    Problem problem() const { return m_problem; }

private:
    SealedReader() = default;
    bool load(qint64 index);

    QFile m_file;
    QByteArray m_key;
    SealedFormat::Header m_header;
    QByteArray m_encodedHeader;
    qint64 m_loadedIndex = -1;
    QByteArray m_loaded;
    Problem m_problem = Problem::None;
};
