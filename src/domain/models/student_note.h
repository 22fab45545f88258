#pragma once

#include "domain/models/lesson_card.h"
#include "domain/models/lesson_note.h"

// One of the student's notes with the lesson it was taken on; the card is empty for a lesson
// whose card was never kept (opened before cards were).
struct StudentNote
{
    LessonNote note;
    LessonCard lesson;

    bool operator==(const StudentNote &) const = default;
};
