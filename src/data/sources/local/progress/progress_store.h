#pragma once

#include "domain/models/lesson_card.h"
#include "domain/models/lesson_note.h"
#include "domain/models/lesson_progress.h"
#include "domain/models/started_lesson.h"
#include "domain/models/student_note.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QSqlQuery;
struct StoredRows;

// The students' lesson progress in one SQLite file, one row per (user, lesson), and their notes
// on the lessons. Opening never
// fails: a damaged file is moved aside and a fresh one made; a file that cannot be used this run
// for any other reason (a full or read-only disk, a newer program's file) is left as it is and
// the progress kept in memory for the run. Each write is one short statement in WAL mode, quick
// enough for the UI thread.
class ProgressStore
{
public:
    enum class Opened {
        File,            // the file is in use
        ReplacedDamaged, // the old file was moved aside (see movedAsidePath) and a fresh one made
        // The disk takes no writes now (full, read-only, failing): the file is left as it is, its
        // rows are read into memory and this run's progress is kept there.
        Unwritable,
        InMemory, // a newer program's file, left as it is; nothing is written to disk this run
    };

    explicit ProgressStore(QString path);
    ~ProgressStore();
    ProgressStore(const ProgressStore &) = delete;
    ProgressStore &operator=(const ProgressStore &) = delete;

    Opened open();
    QString movedAsidePath() const { return m_movedAside; }
    // True once the disk refused the progress this run, at open or at a later write: from then on
    // the run's progress lives in memory, starting from the rows the file held, and the file
    // stays as it was.
    bool unwritable() const { return m_unwritable; }

    std::optional<LessonProgress> load(const QString &userId, const QString &vimeoId) const;
    // Every lesson the user has started, by Vimeo id.
    QHash<QString, LessonProgress> lessonsOf(const QString &userId) const;
    // A lesson once complete stays complete, whatever is saved for it later.
    bool save(const QString &userId, const QString &vimeoId, const LessonProgress &progress);
    // The user's progress and notes.
    bool removeUser(const QString &userId);

    // Notes are written when saved: each is one statement, on disk once it returns. The note's
    // id is ignored; the new one is returned.
    std::optional<qint64> addNote(const QString &userId, const LessonNote &note);
    bool editNote(const QString &userId, qint64 noteId, const QString &text);
    bool removeNote(const QString &userId, qint64 noteId);
    QList<LessonNote> notesOf(const QString &userId, const QString &vimeoId) const;
    QList<StudentNote> allNotesOf(const QString &userId) const;

    // Kept with the lesson's progress row when the lesson is opened.
    bool rememberLesson(const QString &userId, const QString &vimeoId, const LessonCard &card);
    // Started and not complete, watched last first, at most `limit`.
    QList<StartedLesson> startedLessons(const QString &userId, int limit) const;
    bool setBookmarked(const QString &userId, const QString &vimeoId, const LessonCard &card,
                       bool bookmarked);
    // Bookmarked last first.
    QList<LessonCard> bookmarksOf(const QString &userId) const;

private:
    enum class Attempt { Usable, TooNew, Damaged, Unwritable };
    Attempt attach(const QString &databaseName);
    void detach();
    bool moveAside();
    // Goes on in memory from these rows, leaving the file as it is.
    Opened keepInMemory(const StoredRows &rows, const QString &why);
    // Runs a write (`statement` prepares, binds and executes it on the query); when the disk
    // refuses it, the run goes on in memory and the write is made there.
    bool write(const char *what, const std::function<bool(QSqlQuery &)> &statement);

    QString m_path;
    QString m_connection;
    QString m_movedAside;
    bool m_unwritable = false;
};
