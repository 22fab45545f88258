/*
 * Gives random access to a sealed file's plain bytes while keeping one opened chunk in memory.
 * open checks the header, the file's length and the first chunk before handing out a reader; after
 * that, read and verify both go through load, which replaces the cached chunk.
 */
#include "core/sealed/sealed_reader.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<SealedReader> SealedReader::open(const QString &path, const QByteArray &key,
                                                 Problem *problem)
{
    std::unique_ptr<SealedReader> reader(new SealedReader);
    const auto fail = [&](Problem why) {
        if (problem)
            *problem = why;
        return nullptr;
    };
    reader->m_file.setFileName(path);
    if (!reader->m_file.open(QIODevice::ReadOnly))
        return fail(Problem::Missing);
    const auto header = SealedFormat::decodeHeader(reader->m_file.read(SealedFormat::headerSize));
    if (!header)
        return fail(Problem::Unreadable);
    reader->m_header = *header;
    reader->m_encodedHeader = SealedFormat::encodeHeader(*header);
    reader->m_key = key;
    if (reader->m_file.size() != header->sealedSize())
        return fail(Problem::CutShort);
    // The first chunk tells a file of another student's (or no key of ours) from a good one.
    if (!reader->load(0))
        return fail(Problem::Unreadable);
    if (problem)
        *problem = Problem::None;
    return reader;
}

SealedReader::Problem SealedReader::verify(const QString &path, const QByteArray &key)
{
    Problem problem = Problem::None;
    const auto reader = open(path, key, &problem);
    if (!reader)
        return problem;
    // Starts at 1 because open has already loaded chunk 0; a bad first chunk is thus reported as
    // Unreadable, not Damaged.
    for (qint64 index = 1; index < reader->m_header.chunkCount(); ++index) {
        if (!reader->load(index))
            return Problem::Damaged;
    }
    return Problem::None;
}

bool SealedReader::load(qint64 index)
{
    // Small reads in a row within one chunk decrypt it only once.
    if (index == m_loadedIndex)
        return true;
    const qint64 sealedLength =
        SealedFormat::nonceSize + m_header.plainLength(index) + SealedFormat::tagSize;
    std::optional<QByteArray> plain;
    if (m_file.seek(m_header.sealedOffset(index)))
        plain = SealedFormat::openChunk(m_key, m_encodedHeader, index, m_file.read(sealedLength));
    if (!plain || plain->size() != m_header.plainLength(index)) {
        m_problem = Problem::Damaged;
        // Forgets the cached chunk, so the next load goes back to the file.
        m_loadedIndex = -1;
        return false;
    }
    m_loaded = std::move(*plain);
    m_loadedIndex = index;
    return true;
}

qint64 SealedReader::read(qint64 offset, char *data, qint64 count)
{
    if (offset < 0 || count < 0)
        return -1;
    if (offset >= m_header.plainSize || count == 0)
        return 0;
    const qint64 index = offset / m_header.chunkSize;
    if (!load(index))
        return -1;
    const qint64 within = offset - index * m_header.chunkSize;
    // A read stops at its chunk's end: with 65536-byte chunks, 100 bytes asked at offset 65530
    // return 6. Callers must loop, moving the offset on by the count returned.
    const qint64 length = std::min(count, m_loaded.size() - within);
    std::memcpy(data, m_loaded.constData() + within, size_t(length));
    return length;
}
