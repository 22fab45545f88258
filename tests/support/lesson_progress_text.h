/*
 * Teaches Qt Test about lesson progress: the metatype lets test data columns hold it, and
 * toString, found through its argument, words failed comparisons.
 */
#pragma once

#include "domain/models/lesson_progress.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(LessonProgress)

// How QCOMPARE shows a lesson's progress when two differ.
inline char *toString(const LessonProgress &progress)
{
    return QTest::toString(QStringLiteral("{%1 µs of %2 µs%3}")
                               .arg(progress.positionUs)
                               .arg(progress.durationUs)
                               .arg(progress.completed ? QStringLiteral(", complete") : QString()));
}
