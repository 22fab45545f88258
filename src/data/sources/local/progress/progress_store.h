#pragma once

#include "domain/models/lesson_progress.h"

#include <QHash>
#include <QString>

#include <optional>

// The students' lesson progress in one SQLite file, one row per (user, lesson). Opening never
// fails: a damaged or unreadable file is moved aside and a fresh one made; a file that cannot be
// used at all (written by a newer program, or in a folder that cannot be written) leaves the
// file alone and keeps the progress in memory for the run. Each write is one short statement in
// WAL mode, quick enough for the UI thread.
class ProgressStore
{
public:
    enum class Opened {
        File,            // the file is in use
        ReplacedDamaged, // the old file was moved aside (see movedAsidePath) and a fresh one made
        InMemory,        // nothing is written to disk this run
    };

    explicit ProgressStore(QString path);
    ~ProgressStore();
    ProgressStore(const ProgressStore &) = delete;
    ProgressStore &operator=(const ProgressStore &) = delete;

    Opened open();
    QString movedAsidePath() const { return m_movedAside; }

    std::optional<LessonProgress> load(const QString &userId, const QString &vimeoId) const;
    // Every lesson the user has started, by Vimeo id.
    QHash<QString, LessonProgress> lessonsOf(const QString &userId) const;
    // A lesson once complete stays complete, whatever is saved for it later.
    bool save(const QString &userId, const QString &vimeoId, const LessonProgress &progress);
    bool removeUser(const QString &userId);

private:
    enum class Attempt { Usable, TooNew, Unusable };
    Attempt attach(const QString &databaseName);
    void detach();
    bool moveAside();

    QString m_path;
    QString m_connection;
    QString m_movedAside;
};
