/*
 * Serves one watcher's notes on one lesson as a flat list model, backed by the progress
 * repository. The lesson's address yields a video id, and that id with the current watcher key
 * selects the notes. Changes go to the repository first, and the rows in memory follow only when
 * it reports success, so a refused write leaves the list as it was. Without a video id the list is
 * empty and nothing can be added.
 */
#include "presentation/screens/videos/notes/lesson_notes.h"

#include "core/utils/utils.h"
#include "domain/models/vimeo_link.h"
#include "domain/repository/progress_repo.h"
#include "presentation/screens/videos/notes/note_stamp.h"
#include "presentation/screens/videos/progress/lesson_progress_book.h"

#include <QDateTime>

namespace {

// Trimmed before the cut, so blanks around the text do not use up the allowed length.
QString noteText(const QString &text)
{
    return text.trimmed().left(LessonNote::maxLength);
}

} // namespace

LessonNotes::LessonNotes(QObject *parent) : QAbstractListModel(parent)
{
    // The watcher key depends on who is signed in, so the rows held for the previous user must be
    // replaced.
    connect(Utils::instance(), &Utils::currentUserChanged, this, &LessonNotes::reload);
}

void LessonNotes::setLessonUrl(const QString &lessonUrl)
{
    if (lessonUrl == m_lessonUrl)
        return;
    m_lessonUrl = lessonUrl;
    // Must come before reload(), which looks the notes up by this id.
    m_vimeoId = vimeoIdFromUrl(lessonUrl);
    reload();
    emit lessonUrlChanged();
}

int LessonNotes::rowCount(const QModelIndex &parent) const
{
    // A flat list has children only under the invalid root index; any real row reports none.
    return parent.isValid() ? 0 : count();
}

QVariant LessonNotes::data(const QModelIndex &index, int role) const
{
    // Rejects stale or foreign indexes, which keeps the at() below within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LessonNote &note = m_notes.at(index.row());
    switch (role) {
    case NoteIdRole:
        return note.id;
    case PositionRole:
        return note.positionUs;
    case StampRole:
        return noteStamp(note.positionUs);
    case TextRole:
        return note.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> LessonNotes::roleNames() const
{
    return {{NoteIdRole, "noteId"},
            {PositionRole, "position"},
            {StampRole, "stamp"},
            {TextRole, "noteText"}};
}

bool LessonNotes::isNoteKey(int key, int modifiers)
{
    // Shift and the keypad flag are masked out, so Shift+N still takes a note while Ctrl+N does
    // not.
    const auto held = Qt::KeyboardModifiers(modifiers) &
                      (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return key == Qt::Key_N && held == Qt::NoModifier;
}

QString LessonNotes::stampOf(qint64 positionUs)
{
    return noteStamp(positionUs);
}

bool LessonNotes::add(qint64 positionUs, const QString &text)
{
    const QString kept = noteText(text);
    if (kept.isEmpty() || m_vimeoId.isEmpty())
        return false;
    // Goes in with id 0; reading the list again afterwards gives the row its stored id, which
    // edit() and remove() pass back to the repository.
    const LessonNote note{0, m_vimeoId, qMax<qint64>(0, positionUs), kept,
                          QDateTime::currentSecsSinceEpoch()};
    if (!ProgressRepository::addNote(LessonProgressBook::watcherKey(), note))
        return false;
    reload();
    return true;
}

bool LessonNotes::edit(int row, const QString &text)
{
    const QString kept = noteText(text);
    if (row < 0 || row >= count() || kept.isEmpty())
        return false;
    if (!ProgressRepository::editNote(LessonProgressBook::watcherKey(), m_notes.at(row).id, kept))
        return false;
    // The trimmed and cut text is shown, not the raw input, so the row matches what was saved. The
    // position is untouched, so the row stays where it is.
    m_notes[row].text = kept;
    emit dataChanged(index(row), index(row), {TextRole});
    return true;
}

bool LessonNotes::remove(int row)
{
    if (row < 0 || row >= count())
        return false;
    if (!ProgressRepository::removeNote(LessonProgressBook::watcherKey(), m_notes.at(row).id))
        return false;
    beginRemoveRows({}, row, row);
    m_notes.removeAt(row);
    endRemoveRows();
    emit countChanged();
    return true;
}

qint64 LessonNotes::positionAt(int row) const
{
    return row >= 0 && row < count() ? m_notes.at(row).positionUs : 0;
}

// Resets the whole model, so views rebuild every row; countChanged follows even when the count is
// the same.
void LessonNotes::reload()
{
    beginResetModel();
    m_notes = m_vimeoId.isEmpty()
                  ? QList<LessonNote>{}
                  : ProgressRepository::notesOf(LessonProgressBook::watcherKey(), m_vimeoId);
    endResetModel();
    emit countChanged();
}
