#pragma once

#include "core/network/request_scope.h"
#include "domain/models/video_category.h"
#include "presentation/screens/videos/paging/paged_list_controller.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <optional>

// The catalogue of one screen: the top-level categories, the sub-categories of one category or
// the lessons of one category page by page. Each screen makes its own and closes it when it is
// removed; an answer that arrives after that changes nothing.
class VideoCubit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // What the two category screens show, read from the state.
    Q_PROPERTY(bool categoriesLoading READ categoriesLoading NOTIFY stateChanged)
    Q_PROPERTY(bool categoriesFailed READ categoriesFailed NOTIFY stateChanged)
    Q_PROPERTY(bool childCategoriesLoading READ childCategoriesLoading NOTIFY stateChanged)
    Q_PROPERTY(bool childCategoriesFailed READ childCategoriesFailed NOTIFY stateChanged)
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY stateChanged)
    Q_PROPERTY(QStringList childCategoryNames READ childCategoryNames NOTIFY stateChanged)
    Q_PROPERTY(PagedListController *videoPages READ videoPages CONSTANT)

public:
    enum class State {
        VideosInitial,
        VideosCategoryLoading,
        VideosCategorySuccess,
        VideosCategoryError,
        getChildCategoriesLoading,
        getChildCategoriesSuccess,
        getChildCategoriesError,
    };
    Q_ENUM(State)

    // A full page holds at least this many lessons; a shorter one is the last.
    static constexpr int fullPage = 10;

    explicit VideoCubit(QObject *parent = nullptr);
    // Closes first, so that the requests it aborts change nothing of a holder being destroyed.
    ~VideoCubit() override;

    State state() const { return m_state; }
    const QList<VideoCategory> &categories() const { return m_categories; }
    const QList<VideoCategory> &childCategories() const { return m_childCategories; }
    PagedListController *videoPages() const { return m_videoPages; }
    bool isClosed() const { return m_closed; }

    bool categoriesLoading() const { return m_state == State::VideosCategoryLoading; }
    bool categoriesFailed() const { return m_state == State::VideosCategoryError; }
    bool childCategoriesLoading() const { return m_state == State::getChildCategoriesLoading; }
    bool childCategoriesFailed() const { return m_state == State::getChildCategoriesError; }
    QStringList categoryNames() const;
    QStringList childCategoryNames() const;

    Q_INVOKABLE void getCategories();
    Q_INVOKABLE void getChildCategories(qint64 id);
    // Makes every page the grid asks for a request for the lessons of this category; with no
    // category (null or undefined) the free lessons.
    Q_INVOKABLE void addPageLisner(const QVariant &categoryId);
    QCoro::Task<> fetchChat(int pageKey, std::optional<qint64> categoryId);

    // Taps on the tiles: push the route of the tile at `index` of each list.
    Q_INVOKABLE void openCategory(int index) const;
    Q_INVOKABLE void openChildCategory(int index) const;
    Q_INVOKABLE void openLesson(int index) const;

    // After this, nothing the holder still waits for changes it, and its requests are aborted.
    Q_INVOKABLE void close();

signals:
    // Every state, also the same state twice in a row.
    void stateChanged();

private:
    QCoro::Task<> loadCategories();
    QCoro::Task<> loadChildCategories(qint64 id);
    void emitState(State state);

    State m_state = State::VideosInitial;
    QList<VideoCategory> m_categories;
    QList<VideoCategory> m_childCategories;
    PagedListController *m_videoPages;
    bool m_closed = false;
    // The holder's requests, aborted by close().
    RequestScope m_requests;
};
