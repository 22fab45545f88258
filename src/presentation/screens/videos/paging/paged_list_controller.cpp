/*
 * Holds the loaded lessons as a list model and decides when the listeners are asked for another
 * page. Reports from the grid and changes of the value both lead to requestNextPageIfDue, which
 * queues the call to the listeners. Pages and failures come back through append and setError, and
 * changed then permits the next request.
 */
#include "presentation/screens/videos/paging/paged_list_controller.h"

#include "presentation/screens/videos/posters/poster_source.h"

// How many lessons before the end the grid starts loading the next page.
static constexpr int invisibleItemsThreshold = 3;

PagedListController::PagedListController(int firstPageKey, QObject *parent)
    : QAbstractListModel(parent), m_nextPageKey(firstPageKey)
{
}

PagedListController::Status PagedListController::status() const
{
    if (m_items.isEmpty()) {
        if (m_error)
            return Status::FirstPageError;
        // An empty list with a page key counts as loading even before a request has gone out, so a
        // new controller starts in LoadingFirstPage.
        return m_nextPageKey ? Status::LoadingFirstPage : Status::NoItemsFound;
    }
    if (m_error)
        return Status::NextPageError;
    return m_nextPageKey ? Status::LoadingNextPage : Status::Completed;
}

void PagedListController::addPageRequestListener(PageRequestListener listener)
{
    m_listeners.append(std::move(listener));
}

void PagedListController::appendPage(const QList<Video> &items, int nextPageKey)
{
    append(items, nextPageKey);
}

void PagedListController::appendLastPage(const QList<Video> &items)
{
    append(items, std::nullopt);
}

void PagedListController::append(const QList<Video> &items, std::optional<int> nextPageKey)
{
    if (!items.isEmpty()) {
        // The last row is inclusive: 10 loaded lessons and 5 new ones announce rows 10 to 14. An
        // empty page would put the last row before the first, so it skips this.
        beginInsertRows({}, count(), count() + int(items.size()) - 1);
        m_items.append(items);
        endInsertRows();
    }
    m_nextPageKey = nextPageKey;
    m_error.reset();
    changed();
}

void PagedListController::setError(const QString &error)
{
    m_error = error;
    changed();
}

void PagedListController::retryLastFailedRequest()
{
    if (!m_error)
        return;
    // The page key was kept when the failure was set, so the check in changed asks for the same
    // page.
    m_error.reset();
    changed();
}

void PagedListController::changed()
{
    // Renewed before the signal, so a slot that changes the value again starts from a consistent
    // state. The check after it serves items near the new end that are already built.
    ++m_generation;
    m_requested = false;
    emit valueChanged();
    requestNextPageIfDue();
}

void PagedListController::gridBuilt()
{
    m_gridBuilt = true;
    requestNextPageIfDue();
}

void PagedListController::itemBuilt(int index)
{
    m_builtItems.insert(index);
    if (index >= triggerIndex())
        requestNextPageIfDue();
}

void PagedListController::itemReleased(int index)
{
    m_builtItems.remove(index);
}

int PagedListController::triggerIndex() const
{
    // With 10 lessons this is 7, so building item 7, 8 or 9 is enough; with 2 lessons it is 0.
    return std::max(0, count() - invisibleItemsThreshold);
}

bool PagedListController::triggerBuilt() const
{
    for (int index = triggerIndex(); index < count(); ++index) {
        if (m_builtItems.contains(index))
            return true;
    }
    return false;
}

void PagedListController::requestNextPageIfDue()
{
    if (!m_gridBuilt || m_requested || m_error || !m_nextPageKey)
        return;
    // An empty list has no item to build, so the built grid alone is enough for the first page.
    if (!m_items.isEmpty() && !triggerBuilt())
        return;
    m_requested = true;
    // Asked once the grid has finished the frame it is building: the answer may change the
    // model, which must not happen while the grid is creating its items.
    const int pageKey = *m_nextPageKey;
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, pageKey, generation] {
            if (generation != m_generation)
                return;
            // The copy keeps the loop valid if a listener adds another one.
            const QList<PageRequestListener> listeners = m_listeners;
            for (const PageRequestListener &listener : listeners)
                listener(pageKey);
        },
        Qt::QueuedConnection);
}

int PagedListController::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant PagedListController::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Video &lesson = m_items.at(index.row());
    switch (role) {
    case LessonIdRole:
        return lesson.id ? QVariant(*lesson.id) : QVariant();
    case TitleRole:
        return lesson.title.value_or(QString());
    case PosterRole:
        return posterSource(lesson.poster);
    case UrlRole:
        return lesson.url ? QVariant(*lesson.url) : QVariant();
    default:
        return {};
    }
}

QHash<int, QByteArray> PagedListController::roleNames() const
{
    return {
        {LessonIdRole, "lessonId"}, {TitleRole, "title"}, {PosterRole, "poster"}, {UrlRole, "url"}};
}
