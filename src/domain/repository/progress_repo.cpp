/*
 * Passes calls about progress, notes, lesson cards and bookmarks on to one store shared by the
 * whole run, and turns its disk trouble into messages for the student. The first call, even a
 * read, opens the database and so may itself raise a message. Calls that write ask afterwards
 * whether the store has become unwritable; plain reads skip that question.
 */
#include "domain/repository/progress_repo.h"

#include "core/utils/alerts.h"
#include "data/sources/local/progress/progress_store.h"

#include <QStandardPaths>

namespace {

// Once a run: the disk may refuse the file at start or at any later save.
void tellWhenUnwritable(const ProgressStore &store)
{
    // Shared by the check at opening and those after writes: once set, later calls return without
    // asking the store.
    static bool told = false;
    if (told || !store.unwritable())
        return;
    told = true;
    Alerts::snack(Alerts::SnakState::failed,
                  QStringLiteral("Your lesson progress cannot be written to disk: it is kept only "
                                 "until Quorvel closes."));
}

ProgressStore &store()
{
    // Kept for the whole run, like the other stores: SQLite has every committed row on disk.
    static ProgressStore *opened = [] {
        auto *store =
            new ProgressStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                              QStringLiteral("/progress.sqlite3"));
        // Opening comes before the pointer is handed out, so no caller meets an unopened store. A
        // replaced file that also cannot be written gives both messages, this one first.
        if (store->open() == ProgressStore::Opened::ReplacedDamaged) {
            Alerts::snack(Alerts::SnakState::failed,
                          QStringLiteral("Your lesson progress could not be read and starts "
                                         "afresh."));
        }
        // Takes the local pointer: calling store() here would re-enter the initialisation of
        // `opened`, which is still running.
        tellWhenUnwritable(*store);
        return store;
    }();
    return *opened;
}

} // namespace

std::optional<LessonProgress> ProgressRepository::load(const QString &userId,
                                                       const QString &vimeoId)
{
    return store().load(userId, vimeoId);
}

QHash<QString, LessonProgress> ProgressRepository::lessonsOf(const QString &userId)
{
    return store().lessonsOf(userId);
}

void ProgressRepository::save(const QString &userId, const QString &vimeoId,
                              const LessonProgress &progress)
{
    store().save(userId, vimeoId, progress);
    // Asked after the write, since this save may be the one the disk refuses.
    tellWhenUnwritable(store());
}

void ProgressRepository::removeUser(const QString &userId)
{
    store().removeUser(userId);
    tellWhenUnwritable(store());
}

std::optional<qint64> ProgressRepository::addNote(const QString &userId, const LessonNote &note)
{
    // The result is held so that the check can follow the write; the caller gets the store's
    // answer unchanged, whether or not a message was shown.
    const auto id = store().addNote(userId, note);
    tellWhenUnwritable(store());
    return id;
}

bool ProgressRepository::editNote(const QString &userId, qint64 noteId, const QString &text)
{
    const bool edited = store().editNote(userId, noteId, text);
    tellWhenUnwritable(store());
    return edited;
}

bool ProgressRepository::removeNote(const QString &userId, qint64 noteId)
{
    const bool removed = store().removeNote(userId, noteId);
    tellWhenUnwritable(store());
    return removed;
}

QList<LessonNote> ProgressRepository::notesOf(const QString &userId, const QString &vimeoId)
{
    return store().notesOf(userId, vimeoId);
}

QList<StudentNote> ProgressRepository::allNotesOf(const QString &userId)
{
    return store().allNotesOf(userId);
}

void ProgressRepository::rememberLesson(const QString &userId, const QString &vimeoId,
                                        const LessonCard &card)
{
    store().rememberLesson(userId, vimeoId, card);
    tellWhenUnwritable(store());
}

QList<StartedLesson> ProgressRepository::startedLessons(const QString &userId, int limit)
{
    return store().startedLessons(userId, limit);
}

void ProgressRepository::setBookmarked(const QString &userId, const QString &vimeoId,
                                       const LessonCard &card, bool bookmarked)
{
    store().setBookmarked(userId, vimeoId, card, bookmarked);
    tellWhenUnwritable(store());
}

QList<LessonCard> ProgressRepository::bookmarksOf(const QString &userId)
{
    return store().bookmarksOf(userId);
}
