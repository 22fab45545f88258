/*
 * Lists the watcher's notes, filtered by a query, and exports them. Three pieces of state depend
 * on each other: m_notes holds all notes, m_search is an index built from them on demand, and
 * m_shown holds the positions in m_notes that the rows stand for. reload replaces the notes, drops
 * the index and calls refilter, which rebuilds m_shown; a new query needs refilter alone.
 */
#include "presentation/screens/study/student_notes.h"

#include "core/utils/alerts.h"
#include "core/utils/utils.h"
#include "domain/repository/progress_repo.h"
#include "presentation/screens/study/notes_markdown.h"
#include "presentation/screens/study/study_routes.h"
#include "presentation/screens/videos/notes/note_stamp.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <numeric>

namespace {

Q_LOGGING_CATEGORY(lcNotes, "quorvel.notes")

// A note of a lesson opened before its card was kept still has its lesson: the player finds it
// by the Vimeo id in any link to it.
StudentNote withCard(StudentNote note)
{
    if (note.lesson.title.trimmed().isEmpty())
        note.lesson.title = StudentNotes::untitled;
    if (note.lesson.lessonUrl.isEmpty())
        note.lesson.lessonUrl = QStringLiteral("https://vimeo.com/") + note.note.vimeoId;
    return note;
}

} // namespace

StudentNotes::StudentNotes(QObject *parent) : QAbstractListModel(parent)
{
    // The notes belong to one watcher, so a change of user makes the whole list stale.
    connect(Utils::instance(), &Utils::currentUserChanged, this, &StudentNotes::reload);
    reload();
}

void StudentNotes::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    refilter();
}

QUrl StudentNotes::suggestedFile()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                               QStringLiteral("/quorvel-notes.md"));
}

int StudentNotes::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant StudentNotes::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Two steps: the row picks a position from m_shown, and that picks the note. With m_shown {2,
    // 5}, row 1 is note 5.
    const StudentNote &note = m_notes.at(m_shown.at(index.row()));
    switch (role) {
    case LessonTitleRole:
        return note.lesson.title;
    case StampRole:
        return noteStamp(note.note.positionUs);
    case TextRole:
        return note.note.text;
    case PositionRole:
        return note.note.positionUs;
    default:
        return {};
    }
}

QHash<int, QByteArray> StudentNotes::roleNames() const
{
    return {{LessonTitleRole, "lessonTitle"},
            {StampRole, "stamp"},
            {TextRole, "noteText"},
            {PositionRole, "position"}};
}

void StudentNotes::reload()
{
    const QList<StudentNote> stored =
        ProgressRepository::allNotesOf(LessonProgressBook::watcherKey());
    QList<StudentNote> notes;
    notes.reserve(stored.size());
    for (const StudentNote &note : stored)
        notes.append(withCard(note));
    m_notes = notes;
    // The index and m_shown both hold positions in the previous notes, so the index is dropped and
    // refilter must follow before a row is read.
    m_search.reset();
    refilter();
}

void StudentNotes::refilter()
{
    beginResetModel();
    if (m_query.trimmed().isEmpty()) {
        m_shown.resize(m_notes.size());
        // Without a query each row is its own position: three notes give 0, 1, 2.
        std::iota(m_shown.begin(), m_shown.end(), 0);
    } else {
        if (!m_search)
            m_search.emplace(m_notes);
        m_shown = m_search->find(m_query);
    }
    endResetModel();
    // Serves total as well as count, so it is emitted even when the number of rows shown stays the
    // same.
    emit countChanged();
}

void StudentNotes::open(int row) const
{
    if (row < 0 || row >= count())
        return;
    // The row counts the filtered rows, so it has to go through m_shown here too.
    const StudentNote &note = m_notes.at(m_shown.at(row));
    StudyRoutes::openLessonAt(note.lesson, note.note.positionUs);
}

bool StudentNotes::exportTo(const QUrl &file) const
{
    const QString path = file.toLocalFile();
    QSaveFile out(path);
    // Each step runs only if the one before it succeeded. QSaveFile writes to a temporary file and
    // replaces the target at commit, so a failure on the way leaves an existing file as it was. A
    // URL that is not a local file gives an empty path and fails here.
    const bool written = !path.isEmpty() && out.open(QIODevice::WriteOnly) &&
                         out.write(NotesMarkdown::render(m_notes).toUtf8()) >= 0 && out.commit();
    if (!written) {
        qCWarning(lcNotes) << "the notes could not be written to" << path << out.errorString();
        Alerts::snack(Alerts::SnakState::failed, QStringLiteral("Your notes could not be saved."));
        return false;
    }
    Alerts::snack(Alerts::SnakState::success,
                  QStringLiteral("Notes saved to ") + QFileInfo(path).fileName());
    return true;
}
