/*
 * Serves the started lessons of the progress book to a view as rows, each with its share watched.
 * The rows are a copy that reload replaces as a whole, at construction and at each revision of the
 * book; open reads the position to resume from out of the same copy.
 */
#include "presentation/screens/study/continue_watching.h"

#include "presentation/screens/study/study_routes.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

ContinueWatching::ContinueWatching(QObject *parent) : QAbstractListModel(parent)
{
    // The book moves on at every save and at every change of who watches.
    connect(LessonProgressBook::instance(), &LessonProgressBook::revisionChanged, this,
            &ContinueWatching::reload);
    reload();
}

int ContinueWatching::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows; a lesson has no children.
    return parent.isValid() ? 0 : count();
}

QVariant ContinueWatching::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StartedLesson &lesson = m_lessons.at(index.row());
    switch (role) {
    case TitleRole:
        return lesson.lesson.title;
    case PosterRole:
        return lesson.lesson.poster;
    case FractionRole:
        return lesson.progress.fraction();
    default:
        return {};
    }
}

QHash<int, QByteArray> ContinueWatching::roleNames() const
{
    return {{TitleRole, "title"}, {PosterRole, "poster"}, {FractionRole, "fraction"}};
}

void ContinueWatching::open(int row) const
{
    // A row outside the copy, -1 included, opens nothing.
    if (row < 0 || row >= count())
        return;
    const StartedLesson &lesson = m_lessons.at(row);
    StudyRoutes::openLessonAt(lesson.lesson, lesson.progress.positionUs);
}

void ContinueWatching::reload()
{
    const QList<StartedLesson> lessons = LessonProgressBook::instance()->started(maxLessons);
    // Revisions can come often while a lesson plays; equal lists stop here, so views are not
    // rebuilt for nothing.
    if (lessons == m_lessons)
        return;
    beginResetModel();
    m_lessons = lessons;
    endResetModel();
    emit countChanged();
}
