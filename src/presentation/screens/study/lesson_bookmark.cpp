/*
 * Ties one lesson's properties to its entry in the progress book. Nothing is cached: the book's
 * revision signal is passed on as changed, and bindings then ask the book again.
 */
#include "presentation/screens/study/lesson_bookmark.h"

#include "presentation/screens/videos/progress/lesson_progress_book.h"

LessonBookmark::LessonBookmark(QObject *parent) : QObject(parent)
{
    connect(LessonProgressBook::instance(), &LessonProgressBook::revisionChanged, this,
            &LessonBookmark::changed);
}

bool LessonBookmark::bookmarked() const
{
    return LessonProgressBook::instance()->bookmarked(m_lessonUrl);
}

void LessonBookmark::toggle()
{
    LessonProgressBook::instance()->setBookmarked({m_lessonUrl, m_title, m_poster.toString()},
                                                  !bookmarked());
}

bool LessonBookmark::isBookmarkKey(int key, int modifiers)
{
    // Shift is left out of the mask, so Shift+B counts as the key while Ctrl+B does not.
    const auto held = Qt::KeyboardModifiers(modifiers) &
                      (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return key == Qt::Key_B && held == Qt::NoModifier;
}
