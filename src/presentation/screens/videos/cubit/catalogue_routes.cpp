/*
 * Turns a catalogue record into a route name and argument map without navigating; the caller
 * pushes the result. Both category levels end in the same helper, so the "videos" route gets the
 * same arguments from either.
 */
#include "presentation/screens/videos/cubit/catalogue_routes.h"

namespace {

// An empty optional becomes an invalid QVariant but its key stays in the map, so the argument
// arrives as null.
template <typename T> QVariant orNull(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

CatalogueRoute lessonsOf(const VideoCategory &category)
{
    return {QStringLiteral("videos"),
            {{QStringLiteral("cateId"), orNull(category.id)},
             {QStringLiteral("title"), orNull(category.name)}}};
}

} // namespace

CatalogueRoute CatalogueRoutes::forCategory(const VideoCategory &category)
{
    if (category.hasChildren.value_or(false))
        return {QStringLiteral("ChildCategory"), {{QStringLiteral("id"), orNull(category.id)}}};
    return lessonsOf(category);
}

CatalogueRoute CatalogueRoutes::forChildCategory(const VideoCategory &category)
{
    return lessonsOf(category);
}

CatalogueRoute CatalogueRoutes::forLesson(const Video &lesson)
{
    return {QStringLiteral("playVideo"),
            {{QStringLiteral("url"), orNull(lesson.url)},
             {QStringLiteral("name"), lesson.title.value_or(QString())}}};
}

// A negative position is raised to 0: -1 is sent as 0, 5000000 unchanged.
CatalogueRoute CatalogueRoutes::forLessonAt(const LessonCard &lesson, qint64 positionUs)
{
    return {QStringLiteral("playVideo"),
            {{QStringLiteral("url"), lesson.lessonUrl},
             {QStringLiteral("name"), lesson.title},
             {QStringLiteral("position"), qMax<qint64>(0, positionUs)}}};
}
