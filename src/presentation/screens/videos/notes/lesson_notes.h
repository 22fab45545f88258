#pragma once

#include "domain/models/lesson_note.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

// The notes of whoever watches now (the signed-in student, or the guest) on one lesson, by their
// stamps, for the lesson's notes panel. Every change is written to the progress file before the
// call returns; the list reads again when the student signs in or out.
//   LessonNotes { id: notes; lessonUrl: page.url }  … notes.add(player.position, "text")
class LessonNotes : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lessonUrl READ lessonUrl WRITE setLessonUrl NOTIFY lessonUrlChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        NoteIdRole = Qt::UserRole + 1,
        PositionRole, // microseconds
        StampRole,    // "hh:mm:ss"
        TextRole,
    };

    explicit LessonNotes(QObject *parent = nullptr);

    QString lessonUrl() const { return m_lessonUrl; }
    void setLessonUrl(const QString &lessonUrl);
    int count() const { return int(m_notes.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The key that takes a note over the player: N, without Control, Alt or Meta.
    Q_INVOKABLE static bool isNoteKey(int key, int modifiers);
    // "hh:mm:ss", as the notes are stamped.
    Q_INVOKABLE static QString stampOf(qint64 positionUs);

    // Text that is blank once trimmed is no note: nothing is saved and false returned. Text
    // beyond LessonNote::maxLength is cut there.
    Q_INVOKABLE bool add(qint64 positionUs, const QString &text);
    // Blank text keeps the note as it was.
    Q_INVOKABLE bool edit(int row, const QString &text);
    Q_INVOKABLE bool remove(int row);
    // Where the note at `row` was taken, in microseconds; 0 for a row that is not there.
    Q_INVOKABLE qint64 positionAt(int row) const;

signals:
    void lessonUrlChanged();
    void countChanged();

private:
    void reload();

    QString m_lessonUrl;
    QString m_vimeoId;
    QList<LessonNote> m_notes;
};
