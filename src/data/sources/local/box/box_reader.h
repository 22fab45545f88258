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

// Reads frames in order until the end of the bytes or the first frame that is shorter than
// 8 bytes, runs past the end or fails its check value. A frame whose check value holds but whose
// content cannot be decoded is skipped (it changes no key) and counted as superseded.
BoxContents readBox(QByteArrayView bytes);
