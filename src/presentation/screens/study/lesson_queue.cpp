/*
 * Remembers a grid and a place in it, and looks up the following lesson in the grid's live list
 * when asked.
 */
#include "presentation/screens/study/lesson_queue.h"

#include "presentation/screens/videos/paging/paged_list_controller.h"

LessonQueue &LessonQueue::instance()
{
    static LessonQueue queue;
    return queue;
}

void LessonQueue::openedFrom(PagedListController *lessons, int index)
{
    m_lessons = lessons;
    m_index = index;
}

void LessonQueue::clear()
{
    m_lessons.clear();
    m_index = -1;
}

std::optional<Video> LessonQueue::nextAfter(const QString &lessonUrl) const
{
    // The QPointer turns null when the grid's controller is destroyed.
    if (!m_lessons || m_index < 0)
        return std::nullopt;
    // The list may have changed since, so the bounds are checked before the place is read: with 5
    // lessons and index 4, 4 + 1 >= 5 gives none.
    const QList<Video> &lessons = m_lessons->itemList();
    // The page asking must show the lesson the grid opened.
    if (m_index + 1 >= lessons.size() || lessons.at(m_index).url.value_or(QString()) != lessonUrl)
        return std::nullopt;
    return lessons.at(m_index + 1);
}

void LessonQueue::advance()
{
    if (m_lessons)
        ++m_index;
}
