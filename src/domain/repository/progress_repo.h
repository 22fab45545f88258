#pragma once

#include "domain/models/lesson_card.h"
#include "domain/models/lesson_note.h"
#include "domain/models/lesson_progress.h"
#include "domain/models/started_lesson.h"
#include "domain/models/student_note.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The students' lesson progress and their notes on the lessons, kept in `progress.sqlite3` in the
// program's data folder and opened on first use. A damaged file is replaced by a fresh one and the
// student told so once; the progress is then empty, never a reason to stop. A disk that takes no
// writes (full, read-only) leaves the file as it is: the run keeps progress in memory, and the
// student is told once that it will not be kept.
class ProgressRepository
{
public:
    static std::optional<LessonProgress> load(const QString &userId, const QString &vimeoId);
    static QHash<QString, LessonProgress> lessonsOf(const QString &userId);
    static void save(const QString &userId, const QString &vimeoId, const LessonProgress &progress);
    // The user's progress and notes.
    static void removeUser(const QString &userId);

    static std::optional<qint64> addNote(const QString &userId, const LessonNote &note);
    static bool editNote(const QString &userId, qint64 noteId, const QString &text);
    static bool removeNote(const QString &userId, qint64 noteId);
    static QList<LessonNote> notesOf(const QString &userId, const QString &vimeoId);
    static QList<StudentNote> allNotesOf(const QString &userId);

    static void rememberLesson(const QString &userId, const QString &vimeoId,
                               const LessonCard &card);
    static QList<StartedLesson> startedLessons(const QString &userId, int limit);
    static void setBookmarked(const QString &userId, const QString &vimeoId, const LessonCard &card,
                              bool bookmarked);
    static QList<LessonCard> bookmarksOf(const QString &userId);
};
