#pragma once

#include "domain/models/lesson_card.h"

#include <QtGlobal>

// Opening a lesson from a list of the student's own (a note, a started lesson): it plays from
// `positionUs`, and it has no grid to go on in.
namespace StudyRoutes {

void openLessonAt(const LessonCard &lesson, qint64 positionUs);

} // namespace StudyRoutes
