/*
 * Loads categories, sub-categories and pages of lessons through coroutines, and turns taps on
 * their tiles into pushed routes. The two category loads share one state: each announces loading,
 * waits for the repository, then stores its list before announcing success. Lesson pages bypass
 * that state and report to the paging controller instead. After every wait a coroutine checks that
 * the cubit still exists and is open before touching it.
 */
#include "presentation/screens/videos/cubit/video_cubit.h"

#include "core/routes/navigator.h"
#include "domain/repository/videos_repo.h"
#include "presentation/screens/study/lesson_queue.h"
#include "presentation/screens/videos/cubit/catalogue_routes.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

#include <QPointer>

namespace {

// A category without a name still gets an entry, "", so that a position in the names is the same
// position in the category list, which the open methods index.
QStringList namesOf(const QList<VideoCategory> &categories)
{
    QStringList names;
    names.reserve(categories.size());
    for (const VideoCategory &category : categories)
        names.append(category.name.value_or(QString()));
    return names;
}

// Text is refused even when it converts: the number 12 gives 12, the string "12" gives no
// category. An undefined or null value also gives none.
std::optional<qint64> wholeNumber(const QVariant &value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok || value.isNull() || value.typeId() == QMetaType::QString)
        return std::nullopt;
    return number;
}

void push(const CatalogueRoute &route)
{
    Navigator::instance()->pushNamed(route.name, route.arguments);
}

} // namespace

// Pages are counted from 1. The controller is a child of the cubit and is deleted with it.
VideoCubit::VideoCubit(QObject *parent)
    : QObject(parent), m_videoPages(new PagedListController(1, this))
{
}

QStringList VideoCubit::categoryNames() const
{
    return namesOf(m_categories);
}

QStringList VideoCubit::childCategoryNames() const
{
    return namesOf(m_childCategories);
}

void VideoCubit::getCategories()
{
    loadCategories();
}

QCoro::Task<> VideoCubit::loadCategories()
{
    // The cubit can be destroyed while the request is awaited; the guarded pointer must be tested
    // before m_closed, which would otherwise be read from a dead object.
    const QPointer<VideoCubit> self(this);
    emitState(State::VideosCategoryLoading);
    const auto categories = co_await VideoRepo::getVideosCategory(&m_requests);
    if (!self || self->m_closed)
        co_return;
    if (!categories) {
        emitState(State::VideosCategoryError);
        co_return;
    }
    // Stored before the state changes, because the names are read again on stateChanged. A failed
    // load leaves the earlier list in place.
    m_categories = *categories;
    emitState(State::VideosCategorySuccess);
}

void VideoCubit::getChildCategories(qint64 id)
{
    loadChildCategories(id);
}

QCoro::Task<> VideoCubit::loadChildCategories(qint64 id)
{
    const QPointer<VideoCubit> self(this);
    emitState(State::getChildCategoriesLoading);
    const auto children = co_await VideoRepo::getChildCategories(id, &m_requests);
    if (!self || self->m_closed)
        co_return;
    if (!children) {
        emitState(State::getChildCategoriesError);
        co_return;
    }
    m_childCategories = *children;
    emitState(State::getChildCategoriesSuccess);
}

// The category is converted once, here, and the listener keeps that value for every later page.
void VideoCubit::addPageLisner(const QVariant &categoryId)
{
    m_videoPages->addPageRequestListener(
        [this, category = wholeNumber(categoryId)](int pageKey) { fetchChat(pageKey, category); });
}

QCoro::Task<> VideoCubit::fetchChat(int pageKey, std::optional<qint64> categoryId)
{
    if (m_closed)
        co_return;
    const QPointer<VideoCubit> self(this);
    const auto lessons = co_await VideoRepo::getVideos(pageKey, categoryId, &m_requests);
    if (!self || self->m_closed)
        co_return;
    // A page of 10 lessons under key 2 makes 3 the next key; a page of 9 ends the list. When the
    // total is an exact multiple of 10, one more request brings an empty page, which ends it.
    if (!lessons)
        m_videoPages->setError(QStringLiteral("Error"));
    else if (lessons->size() >= fullPage)
        m_videoPages->appendPage(*lessons, pageKey + 1);
    else
        m_videoPages->appendLastPage(*lessons);
}

void VideoCubit::openCategory(int index) const
{
    if (index >= 0 && index < m_categories.size())
        push(CatalogueRoutes::forCategory(m_categories.at(index)));
}

void VideoCubit::openChildCategory(int index) const
{
    if (index >= 0 && index < m_childCategories.size())
        push(CatalogueRoutes::forChildCategory(m_childCategories.at(index)));
}

void VideoCubit::openLesson(int index) const
{
    const QList<Video> &lessons = m_videoPages->itemList();
    if (index < 0 || index >= lessons.size())
        return;
    const Video &lesson = lessons.at(index);
    // The lesson's details and its place in the grid are recorded before the push, so both are in
    // place by the time the route opens.
    LessonProgressBook::instance()->remember({lesson.url.value_or(QString()),
                                              lesson.title.value_or(QString()),
                                              lesson.poster.value_or(QString())});
    LessonQueue::instance().openedFrom(m_videoPages, index);
    push(CatalogueRoutes::forLesson(lesson));
}

VideoCubit::~VideoCubit()
{
    close();
}

void VideoCubit::close()
{
    // Set before the abort, so a coroutine resumed by it already finds the cubit closed. The
    // destructor calls close() again after an explicit one, so both steps must bear repeating.
    m_closed = true;
    m_requests.close();
}

void VideoCubit::emitState(State state)
{
    if (m_closed)
        return;
    m_state = state;
    emit stateChanged();
}
