#pragma once

#include "domain/models/lesson_card.h"
#include "domain/models/video.h"
#include "domain/models/video_category.h"

#include <QString>
#include <QVariantMap>

// Where a tap on a catalogue tile leads: the route name and its arguments. Absent record
// fields travel as null arguments; the route table decides what it does with them.
struct CatalogueRoute
{
    QString name;
    QVariantMap arguments;

    bool operator==(const CatalogueRoute &) const = default;
};

namespace CatalogueRoutes {

// A top-level category: its sub-categories when it says it has children, its lessons otherwise
// (also when it does not say).
CatalogueRoute forCategory(const VideoCategory &category);
// A sub-category always opens its lessons, whether or not it has children of its own.
CatalogueRoute forChildCategory(const VideoCategory &category);
// A lesson opens the player with its address and its title ("" when it has none).
CatalogueRoute forLesson(const Video &lesson);
// A lesson opened from a list outside its grid, playing from `positionUs` (microseconds).
CatalogueRoute forLessonAt(const LessonCard &lesson, qint64 positionUs);

} // namespace CatalogueRoutes
