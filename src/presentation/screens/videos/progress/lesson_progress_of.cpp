/*
 * Holds only a lesson link and no progress of its own: both getters ask the shared book at each
 * read, and the book's revision signal is passed on as changed(), so that bindings read again.
 */
#include "presentation/screens/videos/progress/lesson_progress_of.h"

#include "presentation/screens/videos/progress/lesson_progress_book.h"

LessonProgressOf::LessonProgressOf(QObject *parent) : QObject(parent)
{
    connect(LessonProgressBook::instance(), &LessonProgressBook::revisionChanged, this,
            &LessonProgressOf::changed);
}

void LessonProgressOf::setLessonUrl(const QString &lessonUrl)
{
    if (lessonUrl == m_lessonUrl)
        return;
    m_lessonUrl = lessonUrl;
    emit changed();
}

double LessonProgressOf::fraction() const
{
    return LessonProgressBook::instance()->fraction(m_lessonUrl);
}

bool LessonProgressOf::complete() const
{
    return LessonProgressBook::instance()->complete(m_lessonUrl);
}
