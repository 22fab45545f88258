#pragma once

#include "domain/models/lesson_chapter.h"

#include <QList>
#include <QVariant>

// The chapters a file carries, as the engine lists them (its "chapter-list": maps of "title"
// and "time" in seconds). A file names what it likes, so the list is bounded and ordered here.
namespace MediaChapters {

inline constexpr qsizetype maximumChapters = 500;
inline constexpr qsizetype maximumTitleLength = 200;

// Ordered by start; entries without a usable time (missing, negative, not finite) are left out,
// titles are cut to `maximumTitleLength` and only the first `maximumChapters` entries are read.
QList<LessonChapter> fromEngine(const QVariant &chapterList);

// The same chapters for a view: maps of "title" and "start" (microseconds).
QVariantList forView(const QList<LessonChapter> &chapters);
// And back, with the same bounds and order as the engine's.
QList<LessonChapter> fromView(const QVariantList &chapters);

} // namespace MediaChapters
