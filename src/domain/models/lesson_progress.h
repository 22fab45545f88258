#pragma once

#include <QtGlobal>

// How far one student got in one lesson. Positions are microseconds, as the player reports them.
struct LessonProgress
{
    qint64 positionUs = 0;
    qint64 durationUs = 0;
    bool completed = false;

    // The share of the lesson played, 0.0 to 1.0; 0.0 while the length is unknown.
    double fraction() const
    {
        if (durationUs <= 0)
            return 0.0;
        return qBound(0.0, double(positionUs) / double(durationUs), 1.0);
    }

    bool operator==(const LessonProgress &) const = default;
};
