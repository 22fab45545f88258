#pragma once

#include <QString>
#include <QtGlobal>

// A chapter of a video as the API lists it: its title and where it starts, in whole seconds.
struct VideoChapter
{
    QString title;
    qint64 timecode = 0;

    bool operator==(const VideoChapter &) const = default;
};
