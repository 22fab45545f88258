#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The layout of a sealed file:
//
//   header (40 bytes): "QVSEALD1", chunk size (u32), 0 (u32), plain size (u64), file id (16)
//   chunk 0 … chunk n-1: nonce (24) | ciphertext (the chunk's plain length) | tag (16)
//
// Integers are little-endian. Every chunk holds `chunkSize` plain bytes except the last, which
// holds the rest. Each chunk is sealed with XChaCha20-Poly1305 under a random nonce of its own,
// with the whole header and the chunk's index as associated data: a chunk moved to another
// place, taken from another file or from a file of another size fails its check, and so does
// every chunk of a file whose header was changed. The header's plain size fixes how long the
// file must be, so a file cut short is found before anything is read.
namespace SealedFormat {

inline constexpr qsizetype headerSize = 40;
inline constexpr qsizetype nonceSize = 24;
inline constexpr qsizetype tagSize = 16;
inline constexpr qint64 defaultChunkSize = 64 * 1024;

struct Header
{
    qint64 plainSize = 0;
    qint64 chunkSize = defaultChunkSize;
    QByteArray fileId;

    qint64 chunkCount() const;
    // The plain bytes of chunk `index`.
    qint64 plainLength(qint64 index) const;
    qint64 sealedOffset(qint64 index) const;
    // The size of the whole file once every chunk is in.
    qint64 sealedSize() const;
};

// libsodium's set-up, once; false when the library cannot run (no usable random source).
bool initialise();

// A header for a new file of that many plain bytes, with a new random id.
Header newHeader(qint64 plainSize, qint64 chunkSize = defaultChunkSize);
QByteArray encodeHeader(const Header &header);
// None for anything that is not a header this version wrote.
std::optional<Header> decodeHeader(QByteArrayView bytes);

// The sealed form of one chunk; its plain length must be the header's for that index.
QByteArray sealChunk(const QByteArray &key, const QByteArray &encodedHeader, qint64 index,
                     QByteArrayView plain);
// The plain bytes of a sealed chunk, or none when it fails its check.
std::optional<QByteArray> openChunk(const QByteArray &key, const QByteArray &encodedHeader,
                                    qint64 index, QByteArrayView sealed);

} // namespace SealedFormat
