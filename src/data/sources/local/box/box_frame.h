#pragma once

#include "box_types.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// One frame of a box file:
//   u32 length L (whole frame, this field and the check value included, at least 8)
//   u8  key kind (0 = u32 key followed by its 4 bytes, 1 = text key: u8 length n + n UTF-8 bytes)
//   u8  value kind (0 = none, 3 = yes/no + 1 byte, 4 = text: u32 length m + m UTF-8 bytes),
//       absent in a frame that deletes its key
//   u32 CRC-32 of bytes 0 .. L-5
// All integers little-endian.
namespace BoxFrame {

constexpr qsizetype lengthSize = 4;
constexpr qsizetype checkSize = 4;
constexpr qsizetype minimumLength = lengthSize + checkSize;

enum KeyKind : quint8 { NumberKey = 0, TextKey = 1 };
enum ValueKind : quint8 { NoneValue = 0, BoolValue = 3, TextValue = 4 };

// What a frame says: its key, and the value it gives it (none when it deletes the key).
struct Content
{
    BoxKey key;
    std::optional<BoxValue> value;
};

QByteArray encode(const BoxKey &key, const BoxValue &value);
QByteArray encodeDeletion(const BoxKey &key);

// Fails for keys the format cannot hold (a text key longer than 255 bytes in UTF-8).
bool isStorable(const BoxKey &key);

// Decodes the bytes between the length field and the check value of a frame whose length and
// check value are already verified. Nothing when they do not form exactly one key and value.
std::optional<Content> decodeBody(QByteArrayView body);

quint32 checkValue(QByteArrayView bytes);

} // namespace BoxFrame
