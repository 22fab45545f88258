/*
 * Turns a key and value into one checked frame of bytes, and a frame's body back into them.
 * Encoding reserves the length field, appends key and value, then seals the frame by filling in
 * the length and adding the check value over everything before it. Decoding reads the body through
 * a bounds-checked cursor, and malformed input yields nothing rather than a partial result.
 */
#include "box_frame.h"

#include <QStringDecoder>
#include <QtEndian>

#include <array>
#include <utility>

#include <zlib.h>

namespace BoxFrame {
namespace {

void appendU32(QByteArray &out, quint32 value)
{
    std::array<char, 4> bytes{};
    qToLittleEndian(value, bytes.data());
    out.append(bytes.data(), bytes.size());
}

void appendKey(QByteArray &out, const BoxKey &key)
{
    if (const auto *number = std::get_if<quint32>(&key)) {
        out.append(char(NumberKey));
        appendU32(out, *number);
        return;
    }
    const QByteArray text = std::get<QString>(key).toUtf8();
    out.append(char(TextKey));
    // One byte holds the length, so the caller must have checked isStorable(); 256 bytes would be
    // written as length 0.
    out.append(char(quint8(text.size())));
    out.append(text);
}

void appendValue(QByteArray &out, const BoxValue &value)
{
    if (const auto *flag = std::get_if<bool>(&value)) {
        out.append(char(BoolValue));
        out.append(char(*flag ? 1 : 0));
    } else if (const auto *text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        out.append(char(TextValue));
        appendU32(out, quint32(utf8.size()));
        out.append(utf8);
    } else {
        out.append(char(NoneValue));
    }
}

// Fills in the length field and appends the check value.
QByteArray seal(QByteArray frame)
{
    // The length goes in before the check value, which covers it. Key "a" set to yes makes 4 + 3 +
    // 2 = 9 bytes; the length becomes 13 and the check value covers the first 9.
    qToLittleEndian(quint32(frame.size() + checkSize), frame.data());
    appendU32(frame, checkValue(frame));
    return frame;
}

QByteArray start(const BoxKey &key)
{
    QByteArray frame(lengthSize, '\0');
    appendKey(frame, key);
    return frame;
}

// Reads the body front to back; every read checks that the bytes are there.
class BodyReader
{
public:
    explicit BodyReader(QByteArrayView body) : m_body(body) {}

    bool atEnd() const { return m_pos == m_body.size(); }

    std::optional<quint8> byte()
    {
        if (m_pos >= m_body.size())
            return std::nullopt;
        return quint8(m_body[m_pos++]);
    }

    std::optional<quint32> u32()
    {
        if (m_body.size() - m_pos < 4)
            return std::nullopt;
        const auto value = qFromLittleEndian<quint32>(m_body.data() + m_pos);
        m_pos += 4;
        return value;
    }

    std::optional<QString> utf8(quint64 size)
    {
        // The size is read from the body itself and may exceed what is left; std::cmp_less
        // compares the signed and unsigned numbers by value.
        if (std::cmp_less(m_body.size() - m_pos, size))
            return std::nullopt;
        // Stateless makes a character cut short at the end an error instead of holding it back for
        // a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(m_body.sliced(m_pos, qsizetype(size)));
        if (decoder.hasError())
            return std::nullopt;
        m_pos += qsizetype(size);
        return text;
    }

private:
    QByteArrayView m_body;
    qsizetype m_pos = 0;
};

std::optional<BoxKey> readKey(BodyReader &in)
{
    const auto kind = in.byte();
    // An empty optional equals no kind, so a missing byte falls through to the failure below.
    if (kind == NumberKey) {
        if (const auto number = in.u32())
            return BoxKey(*number);
    } else if (kind == TextKey) {
        if (const auto size = in.byte()) {
            if (auto text = in.utf8(*size))
                return BoxKey(std::move(*text));
        }
    }
    return std::nullopt;
}

std::optional<BoxValue> readValue(BodyReader &in)
{
    switch (in.byte().value_or(0xff)) {
    case NoneValue:
        return BoxValue(BoxNone{});
    case BoolValue: {
        const auto flag = in.byte();
        if (flag == 0 || flag == 1)
            return BoxValue(*flag == 1);
        return std::nullopt;
    }
    case TextValue:
        if (const auto size = in.u32()) {
            if (auto text = in.utf8(*size))
                return BoxValue(std::move(*text));
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

quint32 checkValue(QByteArrayView bytes)
{
    // zlib's crc32 takes at most 4 GiB per call.
    uLong crc = crc32(0L, nullptr, 0);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // Feeding the previous result back in makes the chunks count as one run; 2.5 GiB would
        // take three calls.
        const auto chunk = uInt(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef *>(bytes.data() + done), chunk);
        done += chunk;
    }
    return quint32(crc);
}

bool isStorable(const BoxKey &key)
{
    // Counted in UTF-8 bytes: 127 two-byte letters fit, 128 make 256 bytes and are refused.
    const auto *text = std::get_if<QString>(&key);
    return !text || text->toUtf8().size() <= 255;
}

QByteArray encode(const BoxKey &key, const BoxValue &value)
{
    QByteArray frame = start(key);
    appendValue(frame, value);
    return seal(std::move(frame));
}

QByteArray encodeDeletion(const BoxKey &key)
{
    return seal(start(key));
}

std::optional<Content> decodeBody(QByteArrayView body)
{
    BodyReader in(body);
    auto key = readKey(in);
    if (!key)
        return std::nullopt;
    // The end right after the key marks a deletion. It must be told apart before readValue() runs,
    // which would report it as a broken value.
    if (in.atEnd())
        return Content{std::move(*key), std::nullopt};
    auto value = readValue(in);
    if (!value || !in.atEnd())
        return std::nullopt;
    return Content{std::move(*key), std::move(value)};
}

} // namespace BoxFrame
