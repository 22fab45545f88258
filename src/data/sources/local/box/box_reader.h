#pragma once

#include "box_types.h"

#include <QByteArrayView>

// The readable part of a box file and what it holds.
struct BoxContents
{
    BoxEntries entries;    // the last value of every key that was not deleted afterwards
    qint64 validBytes = 0; // where the readable part ends; the rest is cut off at open
    qint64 frameCount = 0; // frames inside the readable part, live or not
};

// A settings box holds a handful of short entries and is compacted as it grows; a file far
// larger is not one, and is not read into memory.
constexpr qint64 maximumBoxBytes = 16 * 1024 * 1024;

// Reads frames in order until the end of the bytes or the first frame that is shorter than
// 8 bytes, runs past the end or fails its check value. A frame whose check value holds but whose
// content cannot be decoded is skipped (it changes no key) and counted as superseded.
BoxContents readBox(QByteArrayView bytes);
