/*
 * Seals a stream of plain bytes into a file and can carry on after an interruption. open finds how
 * many chunks of an existing file can be kept, cuts off the rest and leaves the file position at
 * the next chunk; append then collects bytes into chunks, and writeChunk seals each one and writes
 * it there. m_sealedChunks ties these together: it is the index of the next chunk, the base of the
 * progress figures and the point to cut back to on failure.
 */
#include "core/sealed/sealed_writer.h"

#include "core/sealed/sealed_reader.h"

#include <algorithm>

namespace {

// The number of whole chunks at the start of the file, the last one checked.
qint64 goodChunks(QFile &file, const QByteArray &key, const SealedFormat::Header &header,
                  const QByteArray &encodedHeader)
{
    const qint64 length = file.size();
    qint64 whole = 0;
    while (whole < header.chunkCount() && header.sealedOffset(whole) + SealedFormat::nonceSize +
                                                  header.plainLength(whole) +
                                                  SealedFormat::tagSize <=
                                              length)
        ++whole;
    // Walks back from the end to the first chunk that opens; those before it are not tested. If 3
    // chunks are whole but chunk 2 fails and chunk 1 opens, the result is 2. Under another key
    // they all fail, giving 0.
    while (whole > 0) {
        const qint64 last = whole - 1;
        const qint64 sealedLength =
            SealedFormat::nonceSize + header.plainLength(last) + SealedFormat::tagSize;
        if (file.seek(header.sealedOffset(last)) &&
            SealedFormat::openChunk(key, encodedHeader, last, file.read(sealedLength)))
            break;
        --whole;
    }
    return whole;
}

} // namespace

std::unique_ptr<SealedWriter> SealedWriter::open(const QString &path, const QByteArray &key,
                                                 qint64 plainSize, QString *error)
{
    std::unique_ptr<SealedWriter> writer(new SealedWriter);
    writer->m_key = key;
    writer->m_file.setFileName(path);
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return nullptr;
    };
    if (plainSize <= 0 || !SealedFormat::initialise())
        return fail(QStringLiteral("nothing to seal"));
    // ReadWrite keeps the existing content, which resuming depends on. Unbuffered hands each write
    // straight to the system, so a failure shows up in writeChunk and not later.
    if (!writer->m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fail(writer->m_file.errorString());
    const auto existing = SealedFormat::decodeHeader(writer->m_file.read(SealedFormat::headerSize));
    if (existing && existing->plainSize == plainSize &&
        existing->chunkSize == SealedFormat::defaultChunkSize) {
        // The file's own header is kept, id included, because the chunks already there were sealed
        // with it.
        writer->m_header = *existing;
        writer->m_encodedHeader = SealedFormat::encodeHeader(*existing);
        writer->m_sealedChunks =
            goodChunks(writer->m_file, key, writer->m_header, writer->m_encodedHeader);
    } else {
        writer->m_header = SealedFormat::newHeader(plainSize);
        writer->m_encodedHeader = SealedFormat::encodeHeader(writer->m_header);
        if (!writer->m_file.resize(0) || !writer->m_file.seek(0) ||
            writer->m_file.write(writer->m_encodedHeader) != SealedFormat::headerSize)
            return fail(writer->m_file.errorString());
    }
    // The last chunk is the short one: a whole file ends at its sealed size, not where a
    // further chunk would start.
    const qint64 end = writer->complete() ? writer->m_header.sealedSize()
                                          : writer->m_header.sealedOffset(writer->m_sealedChunks);
    // Cuts off a torn or rejected chunk and moves to the end, since the checks above left the
    // position elsewhere; writeChunk writes without seeking.
    if (!writer->m_file.resize(end) || !writer->m_file.seek(end))
        return fail(writer->m_file.errorString());
    return writer;
}

qint64 SealedWriter::plainOnDisk() const
{
    // The short last chunk counts as a full one in the product: 3 * 65536 = 196608 is held down to
    // a plain size of 150000.
    return std::min(m_sealedChunks * m_header.chunkSize, m_header.plainSize);
}

bool SealedWriter::append(QByteArrayView data)
{
    if (m_failed)
        return false;
    // Checked before the loop, so data that would run over is refused whole and none of it is
    // sealed.
    if (plainWritten() + data.size() > m_header.plainSize) {
        m_error = QStringLiteral("more bytes than the file holds");
        m_failed = true;
        return false;
    }
    while (!data.isEmpty()) {
        // A whole chunk in what arrived is sealed from there, without a copy.
        const qint64 length = m_header.plainLength(m_sealedChunks);
        if (m_pending.isEmpty() && data.size() >= length) {
            if (!writeChunk(data.first(length)))
                return false;
            data = data.sliced(length);
            continue;
        }
        // For a file of 150000 bytes, a first call with 100000 seals 65536 at once and keeps 34464
        // pending. A second call with 50000 takes 31072 to fill chunk 1, then seals the remaining
        // 18928 directly as the last chunk.
        const qint64 wanted = length - m_pending.size();
        const qint64 taken = std::min<qint64>(wanted, data.size());
        m_pending.append(data.first(taken));
        data = data.sliced(taken);
        // plainLength gives the short length for the last chunk, so it is sealed as soon as its
        // bytes are in and no closing call is needed.
        if (m_pending.size() == m_header.plainLength(m_sealedChunks)) {
            if (!writeChunk(m_pending))
                return false;
            m_pending.clear();
        }
    }
    return true;
}

bool SealedWriter::writeChunk(QByteArrayView plain)
{
    const QByteArray sealed =
        SealedFormat::sealChunk(m_key, m_encodedHeader, m_sealedChunks, plain);
    if (sealed.isEmpty() || m_file.write(sealed) != sealed.size()) {
        // The file's error text is taken before the resize below, which can replace it.
        m_error = sealed.isEmpty() ? QStringLiteral("no key to seal with") : m_file.errorString();
        m_failed = true;
        // Leaves no torn chunk behind, as far as the disk lets it.
        m_file.resize(m_header.sealedOffset(m_sealedChunks));
        return false;
    }
    // Counted only after the full write, so the index, the offsets and plainOnDisk never include a
    // failed chunk.
    ++m_sealedChunks;
    return true;
}
