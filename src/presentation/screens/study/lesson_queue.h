#pragma once

#include "domain/models/video.h"

#include <QPointer>
#include <QString>

#include <optional>

class PagedListController;

// Which grid the lesson on the player page was opened from, and at which place, so that the page
// can name the lesson after it. The grid's screen stays below the player page, and its lessons
// with it; a lesson opened from anywhere else has no grid.
class LessonQueue
{
public:
    static LessonQueue &instance();

    void openedFrom(PagedListController *lessons, int index);
    void clear();

    // The lesson after `lessonUrl` in its grid: none when it was not opened from a grid, when its
    // grid is gone, or when it is the last lesson the grid has loaded.
    std::optional<Video> nextAfter(const QString &lessonUrl) const;
    // The next lesson is opened: it is the one played now.
    void advance();

private:
    QPointer<PagedListController> m_lessons;
    int m_index = -1;
};
