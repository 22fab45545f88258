/*
 * Finds the chapter start to jump to, behind or ahead of a position. Both searches stop at the
 * first hit, so they need the ascending order that startsOf() produces.
 */
#include "chapter_steps.h"

#include <QVariantMap>

#include <algorithm>

namespace ChapterSteps {

std::optional<qint64> previousStart(const QList<qint64> &starts, qint64 position)
{
    // Searching from the end makes the first hit the nearest one. With starts at 0 and 60 s,
    // position 63 s gives 60 s, while 61 s gives 0.
    const auto before = std::ranges::find_if(starts.crbegin(), starts.crend(), [&](qint64 start) {
        return start < position - backGraceUs;
    });
    if (before == starts.crend())
        return std::nullopt;
    return *before;
}

std::optional<qint64> nextStart(const QList<qint64> &starts, qint64 position)
{
    // With a start at 60 s, position 59.6 s already counts as there, and the search goes on to the
    // next.
    const auto after = std::ranges::find_if(
        starts, [&](qint64 start) { return start > position + forwardGraceUs; });
    if (after == starts.cend())
        return std::nullopt;
    return *after;
}

QList<qint64> startsOf(const QVariantList &chapters)
{
    QList<qint64> starts;
    for (const QVariant &chapter : chapters)
        starts.append(chapter.toMap().value(QStringLiteral("start")).toLongLong());
    std::ranges::sort(starts);
    return starts;
}

} // namespace ChapterSteps
