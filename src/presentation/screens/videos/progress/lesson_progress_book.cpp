/*
 * Finds the Vimeo id in a lesson link and reads or writes that id's rows for the current watcher
 * through ProgressRepository. Saving progress, setting a bookmark and forgetting a user end in
 * changed(), which drops both caches, moves the revision on and tells the views. The next
 * fraction(), complete() or bookmarked() then fills its cache again. A change of user takes the
 * same path, since the caches hold the rows of one watcher.
 */
#include "presentation/screens/videos/progress/lesson_progress_book.h"

#include "core/utils/utils.h"
#include "domain/models/vimeo_link.h"
#include "domain/repository/progress_repo.h"

LessonProgressBook::LessonProgressBook(QObject *parent) : QObject(parent)
{
    connect(Utils::instance(), &Utils::currentUserChanged, this, &LessonProgressBook::changed);
}

LessonProgressBook *LessonProgressBook::instance()
{
    static auto *book = new LessonProgressBook;
    return book;
}

LessonProgressBook *LessonProgressBook::create(QQmlEngine *, QJSEngine *)
{
    // The book lives in a static pointer; with the engine as its owner it could be deleted while
    // instance() still hands it out.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

QString LessonProgressBook::watcherKey()
{
    const auto &user = Utils::instance()->currentUser();
    // A user without an id, or with an empty one, counts as a guest too.
    if (user && user->id && !user->id->isEmpty())
        return *user->id;
    return guestKey;
}

std::optional<LessonProgress> LessonProgressBook::load(const QString &lessonUrl) const
{
    const QString vimeoId = vimeoIdFromUrl(lessonUrl);
    if (vimeoId.isEmpty())
        return std::nullopt;
    return ProgressRepository::load(watcherKey(), vimeoId);
}

void LessonProgressBook::save(const QString &lessonUrl, const LessonProgress &progress)
{
    const QString vimeoId = vimeoIdFromUrl(lessonUrl);
    if (vimeoId.isEmpty())
        return;
    ProgressRepository::save(watcherKey(), vimeoId, progress);
    changed();
}

void LessonProgressBook::remember(const LessonCard &card)
{
    const QString vimeoId = vimeoIdFromUrl(card.lessonUrl);
    // Does not call changed(), so remembering a card neither empties the caches nor moves the
    // revision.
    if (!vimeoId.isEmpty())
        ProgressRepository::rememberLesson(watcherKey(), vimeoId, card);
}

QList<StartedLesson> LessonProgressBook::started(int limit) const
{
    return ProgressRepository::startedLessons(watcherKey(), limit);
}

void LessonProgressBook::setBookmarked(const LessonCard &card, bool bookmarked)
{
    const QString vimeoId = vimeoIdFromUrl(card.lessonUrl);
    if (vimeoId.isEmpty())
        return;
    ProgressRepository::setBookmarked(watcherKey(), vimeoId, card, bookmarked);
    changed();
}

bool LessonProgressBook::bookmarked(const QString &lessonUrl) const
{
    if (!m_bookmarked) {
        // Made before it is filled, so a watcher with no bookmarks also counts as read and is not
        // queried for each tile.
        m_bookmarked.emplace();
        for (const LessonCard &card : bookmarks())
            m_bookmarked->insert(vimeoIdFromUrl(card.lessonUrl));
    }
    const QString vimeoId = vimeoIdFromUrl(lessonUrl);
    // The set may hold an empty id from a card whose link has none; without the first test every
    // link without an id would then match it.
    return !vimeoId.isEmpty() && m_bookmarked->contains(vimeoId);
}

QList<LessonCard> LessonProgressBook::bookmarks() const
{
    return ProgressRepository::bookmarksOf(watcherKey());
}

void LessonProgressBook::forgetUser(const QString &userId)
{
    ProgressRepository::removeUser(userId);
    changed();
}

double LessonProgressBook::fraction(const QString &lessonUrl) const
{
    return lessons().value(vimeoIdFromUrl(lessonUrl)).fraction();
}

bool LessonProgressBook::complete(const QString &lessonUrl) const
{
    return lessons().value(vimeoIdFromUrl(lessonUrl)).completed;
}

const QHash<QString, LessonProgress> &LessonProgressBook::lessons() const
{
    if (!m_lessons)
        m_lessons = ProgressRepository::lessonsOf(watcherKey());
    return *m_lessons;
}

void LessonProgressBook::changed()
{
    // The caches go before the signal, because views read again while it is being emitted.
    m_lessons.reset();
    m_bookmarked.reset();
    ++m_revision;
    emit revisionChanged();
}
