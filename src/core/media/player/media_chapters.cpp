/*
 * Turns loosely typed chapter maps into LessonChapter lists and back. Both readers pass through
 * bounded() and differ only in the key and unit of the start.
 */
#include "media_chapters.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace MediaChapters {

namespace {

// The entries whose start reads as a number of seconds, bounded, in order; `scale` turns the
// number into microseconds.
QList<LessonChapter> bounded(const QVariantList &list, const QString &startKey, double scale)
{
    const QVariantList entries = list.mid(0, maximumChapters);
    QList<LessonChapter> chapters;
    for (const QVariant &entry : entries) {
        const QVariantMap fields = entry.toMap();
        bool isNumber = false;
        // From a view, 2,500,000 / 1e6 gives 2.5 seconds, and the append below turns it back into
        // 2,500,000; a missing key leaves isNumber false.
        const double seconds = fields.value(startKey).toDouble(&isNumber) / scale;
        // The upper limit keeps the product at or below 1e15 microseconds, well inside what
        // llround can return.
        if (!isNumber || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
            continue;
        chapters.append({fields.value(QStringLiteral("title")).toString().left(maximumTitleLength),
                         std::llround(seconds * 1e6)});
    }
    // Stable, so chapters with the same start keep the order they were listed in.
    std::ranges::stable_sort(chapters, {}, &LessonChapter::start);
    return chapters;
}

} // namespace

QList<LessonChapter> fromEngine(const QVariant &chapterList)
{
    return bounded(chapterList.toList(), QStringLiteral("time"), 1);
}

QList<LessonChapter> fromView(const QVariantList &chapters)
{
    return bounded(chapters, QStringLiteral("start"), 1e6);
}

QVariantList forView(const QList<LessonChapter> &chapters)
{
    QVariantList list;
    for (const LessonChapter &chapter : chapters)
        list.append(QVariantMap{{QStringLiteral("title"), chapter.title},
                                {QStringLiteral("start"), chapter.start}});
    return list;
}

} // namespace MediaChapters
