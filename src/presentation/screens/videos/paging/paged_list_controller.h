#pragma once

#include "domain/models/video.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <optional>

// The lessons of one grid, page by page, and the rule of when the grid asks for the next page.
//
// Its value is the loaded lessons (in page order), the key of the next page (none once the last
// page is in) and the last failure (none, or its text). The grid reports what it builds; the
// controller turns that into page requests for its listeners: page `firstPageKey` on the first
// build of an empty grid, the next page once the item `count - 3` (or 0 with fewer than 3
// lessons) or one after it is built. After asking, it asks nothing more until its value has
// changed, so at most one page request is ever in flight.
class PagedListController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each lessons screen gets its controller from its VideoCubit")
    Q_PROPERTY(Status status READ status NOTIFY valueChanged)
    Q_PROPERTY(int count READ count NOTIFY valueChanged)

public:
    // What the grid shows around its lessons.
    enum class Status {
        LoadingFirstPage,
        FirstPageError,
        NoItemsFound,
        LoadingNextPage,
        NextPageError,
        Completed,
    };
    Q_ENUM(Status)

    enum Role { LessonIdRole = Qt::UserRole + 1, TitleRole, PosterRole, UrlRole };

    using PageRequestListener = std::function<void(int pageKey)>;

    explicit PagedListController(int firstPageKey = 1, QObject *parent = nullptr);

    const QList<Video> &itemList() const { return m_items; }
    std::optional<int> nextPageKey() const { return m_nextPageKey; }
    std::optional<QString> error() const { return m_error; }
    Status status() const;
    int count() const { return int(m_items.size()); }

    void addPageRequestListener(PageRequestListener listener);
    void appendPage(const QList<Video> &items, int nextPageKey);
    void appendLastPage(const QList<Video> &items);
    void setError(const QString &error);
    // Clears the failure; the grid then asks again for the page that failed.
    Q_INVOKABLE void retryLastFailedRequest();

    // Reports of the grid.
    Q_INVOKABLE void gridBuilt();
    Q_INVOKABLE void itemBuilt(int index);
    Q_INVOKABLE void itemReleased(int index);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // Every change of the value: lessons appended, a failure set or cleared.
    void valueChanged();

private:
    void append(const QList<Video> &items, std::optional<int> nextPageKey);
    void changed();
    int triggerIndex() const;
    bool triggerBuilt() const;
    void requestNextPageIfDue();

    QList<Video> m_items;
    std::optional<int> m_nextPageKey;
    std::optional<QString> m_error;
    QList<PageRequestListener> m_listeners;
    QSet<int> m_builtItems;
    bool m_gridBuilt = false;
    // Set when a page was asked for; only a change of the value clears it.
    bool m_requested = false;
    // Counts the changes of the value, so a request decided before a change is dropped.
    quint64 m_generation = 0;
};
