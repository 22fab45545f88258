/*
 * Lays out sealed files: it writes and parses the header, works out where each chunk sits, and
 * seals or opens one chunk at a time with libsodium. Nothing here touches a file. A new file's
 * header comes from newHeader, an existing one's from decodeHeader; either way encodeHeader turns
 * it into the bytes that sealChunk and openChunk authenticate with every chunk. Encoding a decoded
 * header must therefore give back exactly the bytes on disk, or no chunk would open.
 */
#include "core/sealed/sealed_format.h"

#include <QtEndian>

#include <sodium.h>

#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view magic = "QVSEALD1";
constexpr qsizetype magicSize = 8;
static_assert(magic.size() == magicSize);
constexpr qsizetype fileIdSize = 16;
// Chunks from 4 KiB to 16 MiB; anything else is not a file of ours.
constexpr qint64 smallestChunk = 4 * 1024;
constexpr qint64 largestChunk = 16 * 1024 * 1024;
// A sealed lesson of more than 1 TiB is not a file of ours either.
constexpr qint64 largestPlainSize = qint64(1) << 40;

static_assert(SealedFormat::nonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(SealedFormat::tagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);

// Appends the index as 8 little-endian bytes to the encoded header, so the result does not depend
// on the machine's byte order. Sealing and opening both build it here, and any change makes
// existing files unreadable.
QByteArray associatedData(const QByteArray &encodedHeader, qint64 index)
{
    QByteArray data = encodedHeader;
    std::array<char, 8> indexBytes{};
    qToLittleEndian<quint64>(quint64(index), indexBytes.data());
    data.append(indexBytes.data(), qsizetype(indexBytes.size()));
    return data;
}

const unsigned char *bytes(QByteArrayView view)
{
    return reinterpret_cast<const unsigned char *>(view.data());
}

} // namespace

namespace SealedFormat {

qint64 Header::chunkCount() const
{
    // Rounds up: 150000 plain bytes in chunks of 65536 give (150000 + 65535) / 65536 = 3 chunks.
    return (plainSize + chunkSize - 1) / chunkSize;
}

qint64 Header::plainLength(qint64 index) const
{
    if (index < 0 || index >= chunkCount())
        return 0;
    // The last chunk takes what is left: 150000 - 2 * 65536 = 18928 bytes. When the plain size is
    // an exact multiple, this gives a full chunk, not 0.
    return index == chunkCount() - 1 ? plainSize - index * chunkSize : chunkSize;
}

qint64 Header::sealedOffset(qint64 index) const
{
    // Every chunk before `index` is full, so the step is constant: with 65536-byte chunks, chunk 2
    // starts at 40 + 2 * 65576 = 131192.
    return headerSize + index * (nonceSize + chunkSize + tagSize);
}

qint64 Header::sealedSize() const
{
    return headerSize + chunkCount() * (nonceSize + tagSize) + plainSize;
}

bool initialise()
{
    // The static local runs sodium_init once, even when threads race here. It returns 1 when the
    // library was already set up, hence the test for >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

Header newHeader(qint64 plainSize, qint64 chunkSize)
{
    Header header;
    header.plainSize = plainSize;
    header.chunkSize = chunkSize;
    header.fileId = QByteArray(fileIdSize, Qt::Uninitialized);
    if (initialise())
        randombytes_buf(header.fileId.data(), size_t(fileIdSize));
    return header;
}

QByteArray encodeHeader(const Header &header)
{
    QByteArray encoded(headerSize, '\0');
    char *out = encoded.data();
    std::memcpy(out, magic.data(), magicSize);
    qToLittleEndian<quint32>(quint32(header.chunkSize), out + 8);
    qToLittleEndian<quint64>(quint64(header.plainSize), out + 16);
    std::memcpy(out + 24, header.fileId.constData(), size_t(fileIdSize));
    return encoded;
}

std::optional<Header> decodeHeader(QByteArrayView bytes)
{
    // The length is checked first, so the fixed offsets read below stay inside the buffer.
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), magic.data(), magicSize) != 0)
        return std::nullopt;
    const char *in = bytes.data();
    Header header;
    header.chunkSize = qFromLittleEndian<quint32>(in + 8);
    const auto reserved = qFromLittleEndian<quint32>(in + 12);
    const auto plainSize = qFromLittleEndian<quint64>(in + 16);
    header.fileId = QByteArray(in + 24, fileIdSize);
    // The plain size is compared while still unsigned, so a huge value cannot turn negative and
    // pass. The lower chunk limit keeps chunkCount from dividing by zero, and the upper limits
    // keep the offset sums within qint64.
    if (reserved != 0 || header.chunkSize < smallestChunk || header.chunkSize > largestChunk ||
        plainSize == 0 || plainSize > quint64(largestPlainSize))
        return std::nullopt;
    header.plainSize = qint64(plainSize);
    return header;
}

QByteArray sealChunk(const QByteArray &key, const QByteArray &encodedHeader, qint64 index,
                     QByteArrayView plain)
{
    // An empty result means failure; a sealed chunk has at least 40 bytes, so the two cannot be
    // confused.
    if (key.size() != crypto_aead_xchacha20poly1305_ietf_KEYBYTES || !initialise())
        return {};
    QByteArray sealed(nonceSize + plain.size() + tagSize, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(sealed.data());
    randombytes_buf(out, size_t(nonceSize));
    const QByteArray extra = associatedData(encodedHeader, index);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out + nonceSize, &written, bytes(plain),
                                               size_t(plain.size()), bytes(extra),
                                               size_t(extra.size()), nullptr, out, bytes(key));
    return sealed;
}

std::optional<QByteArray> openChunk(const QByteArray &key, const QByteArray &encodedHeader,
                                    qint64 index, QByteArrayView sealed)
{
    // Anything shorter than a nonce and a tag would make the plain length below negative.
    if (key.size() != crypto_aead_xchacha20poly1305_ietf_KEYBYTES || !initialise() ||
        sealed.size() < nonceSize + tagSize)
        return std::nullopt;
    QByteArray plain(sealed.size() - nonceSize - tagSize, Qt::Uninitialized);
    const QByteArray extra = associatedData(encodedHeader, index);
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char *>(plain.data()), &length, nullptr,
            bytes(sealed) + nonceSize, size_t(sealed.size() - nonceSize), bytes(extra),
            size_t(extra.size()), bytes(sealed), bytes(key)) != 0)
        return std::nullopt;
    return plain;
}

} // namespace SealedFormat
