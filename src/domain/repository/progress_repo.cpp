/*
 * Forwards the progress calls to one shared ProgressStore. Whichever method is called first
 * creates and opens it, and may therefore also show the notice about a damaged file. Later calls
 * reuse the same store until the process ends.
 */
#include "domain/repository/progress_repo.h"

#include "core/utils/alerts.h"
#include "data/sources/local/progress/progress_store.h"

#include <QStandardPaths>

namespace {

ProgressStore &store()
{
    // Kept for the whole run, like the other stores: SQLite has every committed row on disk.
    static ProgressStore *opened = [] {
        // Qt builds AppDataLocation from the organisation and application names, so these must be
        // set before the first progress call, or the file is looked for in another folder.
        auto *store =
            new ProgressStore(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                              QStringLiteral("/progress.sqlite3"));
        // Being part of the static's initializer, this check runs once per run and not with each
        // call.
        if (store->open() == ProgressStore::Opened::ReplacedDamaged) {
            Alerts::snack(Alerts::SnakState::failed,
                          QStringLiteral("Your lesson progress could not be read and starts "
                                         "afresh."));
        }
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
}

void ProgressRepository::removeUser(const QString &userId)
{
    store().removeUser(userId);
}
