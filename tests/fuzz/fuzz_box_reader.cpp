// Feeds arbitrary bytes to the box reader as if they were a box file, once as they are and once
// made into frames with correct lengths and check values (random bytes almost never pass a
// check value, so only the second reaches the decoding of keys and values). Beyond not crashing,
// the reader must agree with itself: the readable part alone reads the same (so cutting the file
// there at open loses nothing), and writing back what was read reads the same again.

#include "box_frame.h"
#include "box_reader.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

// Input read as [body length byte][body]... with whatever is left over kept as a raw tail.
QByteArray framed(QByteArrayView input)
{
    QByteArray out;
    qsizetype pos = 0;
    while (pos < input.size() && input.size() - pos - 1 >= quint8(input[pos])) {
        const qsizetype length = quint8(input[pos]);
        QByteArray frame(BoxFrame::lengthSize, '\0');
        qToLittleEndian(quint32(BoxFrame::minimumLength + length), frame.data());
        frame += input.sliced(pos + 1, length);
        char check[BoxFrame::checkSize];
        qToLittleEndian(BoxFrame::checkValue(frame), check);
        out += frame;
        out.append(check, BoxFrame::checkSize);
        pos += 1 + length;
    }
    return out.append(input.sliced(pos));
}

void checkReader(QByteArrayView bytes)
{
    const BoxContents contents = readBox(bytes);
    if (contents.validBytes < 0 || contents.validBytes > bytes.size() ||
        contents.frameCount < contents.entries.size())
        std::abort();

    const BoxContents cut = readBox(bytes.first(qsizetype(contents.validBytes)));
    if (cut.validBytes != contents.validBytes || cut.frameCount != contents.frameCount ||
        cut.entries != contents.entries)
        std::abort();

    QByteArray rewritten;
    for (auto entry = contents.entries.cbegin(); entry != contents.entries.cend(); ++entry)
        rewritten += BoxFrame::encode(entry.key(), entry.value());
    const BoxContents reread = readBox(rewritten);
    if (reread.validBytes != rewritten.size() || reread.entries != contents.entries)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("quorvel.box=false"));
        return true;
    }();
    Q_UNUSED(quiet);

    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    checkReader(input);
    checkReader(framed(input));
    return 0;
}
