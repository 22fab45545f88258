#pragma once

#include <QString>
#include <QtGlobal>

// A student's note on one lesson, stamped with the lesson's time it was taken at. Positions are
// microseconds, as the player reports them; times are seconds since the epoch.
struct LessonNote
{
    // Room for a long paragraph; a longer paste is cut here rather than kept whole.
    static constexpr qsizetype maxLength = 10'000;

    qint64 id = 0;
    QString vimeoId;
    qint64 positionUs = 0;
    QString text;
    qint64 createdAt = 0;

    bool operator==(const LessonNote &) const = default;
};
