#pragma once

#include <QString>

// What it takes to show a lesson outside its grid and to open it again: its link (the Vimeo
// page address the player page is opened with), its title and its poster's address. Kept with
// the student's progress row when the lesson is opened; "" where the catalogue gave none.
struct LessonCard
{
    QString lessonUrl;
    QString title;
    QString poster;

    bool operator==(const LessonCard &) const = default;
};
