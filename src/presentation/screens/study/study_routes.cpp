/*
 * Turns a lesson card and a position into a catalogue route and pushes it.
 */
#include "presentation/screens/study/study_routes.h"

#include "core/routes/navigator.h"
#include "presentation/screens/study/lesson_queue.h"
#include "presentation/screens/videos/cubit/catalogue_routes.h"

namespace StudyRoutes {

void openLessonAt(const LessonCard &lesson, qint64 positionUs)
{
    // A place left from an earlier grid could otherwise offer that grid's next lesson here.
    LessonQueue::instance().clear();
    const CatalogueRoute route = CatalogueRoutes::forLessonAt(lesson, positionUs);
    Navigator::instance()->pushNamed(route.name, route.arguments);
}

} // namespace StudyRoutes
