#include "media_chapters.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace MediaChapters {

QList<LessonChapter> fromEngine(const QVariant &chapterList)
{
    const QVariantList entries = chapterList.toList().mid(0, maximumChapters);
    QList<LessonChapter> chapters;
    for (const QVariant &entry : entries) {
        const QVariantMap fields = entry.toMap();
        bool isNumber = false;
        const double seconds = fields.value(QStringLiteral("time")).toDouble(&isNumber);
        if (!isNumber || !std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
            continue;
        chapters.append({fields.value(QStringLiteral("title")).toString().left(maximumTitleLength),
                         std::llround(seconds * 1e6)});
    }
    std::ranges::stable_sort(chapters, {}, &LessonChapter::start);
    return chapters;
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
