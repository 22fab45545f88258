/*
 * Replays the bytes of a box from the start into the map of its current entries: a later frame for
 * a key replaces or removes what an earlier one set.
 */
#include "box_reader.h"

#include "box_frame.h"
#include "box_log.h"

#include <QtEndian>

BoxContents readBox(QByteArrayView bytes)
{
    BoxContents contents;
    qint64 pos = 0;
    const qint64 size = bytes.size();
    while (size - pos >= BoxFrame::lengthSize) {
        const qint64 length = qFromLittleEndian<quint32>(bytes.data() + pos);
        // Checked before any slicing. A length of 6, say, would make checked 2 and the body's size
        // negative.
        if (length < BoxFrame::minimumLength || length > size - pos)
            break;
        const QByteArrayView frame = bytes.sliced(pos, length);
        const qint64 checked = length - BoxFrame::checkSize;
        if (BoxFrame::checkValue(frame.first(checked)) !=
            qFromLittleEndian<quint32>(frame.data() + checked))
            break;
        if (auto content = BoxFrame::decodeBody(
                frame.sliced(BoxFrame::lengthSize, checked - BoxFrame::lengthSize))) {
            if (content->value)
                contents.entries.insert(content->key, *content->value);
            else
                contents.entries.remove(content->key);
        } else {
            qCWarning(lcBox) << "skipping an undecodable frame at offset" << pos;
        }
        // A skipped frame is counted and stepped over as well, so good frames behind it still take
        // effect.
        ++contents.frameCount;
        pos += length;
    }
    contents.validBytes = pos;
    return contents;
}
