/*
 * Serves a copy of the progress book's bookmarks to a view as rows. The copy changes only in
 * reload, which runs once at construction and then at each revision of the book; remove writes to
 * the book and leaves the rows to that path.
 */
#include "presentation/screens/study/bookmarked_lessons.h"

#include "presentation/screens/study/study_routes.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

BookmarkedLessons::BookmarkedLessons(QObject *parent) : QAbstractListModel(parent)
{
    connect(LessonProgressBook::instance(), &LessonProgressBook::revisionChanged, this,
            &BookmarkedLessons::reload);
    reload();
}

int BookmarkedLessons::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : count();
}

QVariant BookmarkedLessons::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LessonCard &lesson = m_lessons.at(index.row());
    switch (role) {
    case TitleRole:
        return lesson.title;
    case PosterRole:
        return lesson.poster;
    default:
        return {};
    }
}

QHash<int, QByteArray> BookmarkedLessons::roleNames() const
{
    return {{TitleRole, "title"}, {PosterRole, "poster"}};
}

void BookmarkedLessons::open(int row) const
{
    // The row comes from the view, so one outside the list is ignored.
    if (row >= 0 && row < count())
        StudyRoutes::openLessonAt(m_lessons.at(row), 0);
}

void BookmarkedLessons::remove(int row)
{
    if (row >= 0 && row < count())
        LessonProgressBook::instance()->setBookmarked(m_lessons.at(row), false);
}

void BookmarkedLessons::reload()
{
    const QList<LessonCard> lessons = LessonProgressBook::instance()->bookmarks();
    // A reset makes views rebuild their rows, so a revision that leaves the bookmarks equal must
    // not cause one.
    if (lessons == m_lessons)
        return;
    beginResetModel();
    m_lessons = lessons;
    endResetModel();
    emit countChanged();
}
