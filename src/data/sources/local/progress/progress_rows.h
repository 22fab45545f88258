#pragma once

#include "domain/models/lesson_card.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The rows of the progress file's tables as they are, for carrying them from a file into memory
// when the disk takes no more writes.
struct ProgressRow
{
    QString userId;
    QString vimeoId;
    qint64 positionUs = 0;
    qint64 durationUs = 0;
    bool completed = false;
    qint64 updatedAt = 0;
    LessonCard card;
    qint64 bookmarkedAt = 0;
};

struct NoteRow
{
    qint64 id = 0;
    QString userId;
    QString vimeoId;
    qint64 positionUs = 0;
    QString body;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;
};

struct StoredRows
{
    QList<ProgressRow> progress;
    QList<NoteRow> notes;

    bool isEmpty() const { return progress.isEmpty() && notes.isEmpty(); }
};

namespace ProgressRows {

// Every row; none of a table that cannot be read.
StoredRows readAll(QSqlDatabase &db);
// Every row of the file, read without a write to it or beside it, as a read-only folder or a
// full disk allows: through SQLite's read-only mode, else as a file that cannot change (which
// leaves out what only its write-ahead log holds yet; the file keeps that for the next start).
StoredRows readFile(const QString &path);
bool writeAll(QSqlDatabase &db, const StoredRows &rows);

} // namespace ProgressRows
