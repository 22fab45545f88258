#pragma once

#include "domain/models/lesson_card.h"
#include "domain/models/lesson_progress.h"

// A lesson the student has started and not finished, with where they stopped.
struct StartedLesson
{
    LessonCard lesson;
    LessonProgress progress;

    bool operator==(const StartedLesson &) const = default;
};
