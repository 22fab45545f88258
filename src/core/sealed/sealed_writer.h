#pragma once

#include "core/sealed/sealed_format.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// Seals plain bytes into a file as they arrive, chunk by chunk. Only whole chunks reach the
// disk; the plain bytes of the chunk being filled stay in memory, so a process killed at any
// moment leaves a file whose whole chunks are good and a torn last one at most, which the
// next open cuts off.
class SealedWriter
{
public:
    // Carries on with the file at `path`, or starts it. A file of another plain size, another
    // chunk size or that is not a sealed file is started again; one whose last whole chunk
    // fails its check under `key` loses that chunk too. None when the file cannot be opened
    // or the header not written (`error` says why).
    static std::unique_ptr<SealedWriter> open(const QString &path, const QByteArray &key,
                                              qint64 plainSize, QString *error = nullptr);

    qint64 plainSize() const { return m_header.plainSize; }
    // The plain bytes taken so far: those sealed on disk and those waiting for their chunk.
    qint64 plainWritten() const { return m_sealedChunks * m_header.chunkSize + m_pending.size(); }
    // The plain bytes that are safely on disk; a transfer that breaks carries on from here.
    qint64 plainOnDisk() const;
    bool complete() const { return m_sealedChunks == m_header.chunkCount(); }

    // False when the bytes would run past the plain size or a chunk could not be written
    // (a full disk, for one); the file then keeps its earlier chunks and the writer takes
    // nothing more.
    bool append(QByteArrayView data);
    QString errorString() const { return m_error; }

private:
    SealedWriter() = default;
    bool writeChunk(QByteArrayView plain);

    QFile m_file;
    QByteArray m_key;
    SealedFormat::Header m_header;
    QByteArray m_encodedHeader;
    qint64 m_sealedChunks = 0;
    QByteArray m_pending;
    bool m_failed = false;
    QString m_error;
};
