#pragma once

#include <QString>
#include <QtGlobal>

// A named part of a lesson, from its start (microseconds) to the next one's.
struct LessonChapter
{
    QString title;
    qint64 start = 0;

    bool operator==(const LessonChapter &) const = default;
};
