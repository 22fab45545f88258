#pragma once

#include "domain/models/student_note.h"
#include "presentation/screens/study/note_search.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <optional>

// All the notes of whoever watches now (the signed-in student, or the guest), by lesson title
// and stamp, narrowed by a search; a note opens its lesson at its stamp. Read when made, when
// the student signs in or out and on reload().
//   StudentNotes { id: notes; query: field.text }  … notes.open(index)
class StudentNotes : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The notes shown, and all of them.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int total READ total NOTIFY countChanged)
    // Where the export dialog starts: quorvel-notes.md in the documents folder.
    Q_PROPERTY(QUrl suggestedFile READ suggestedFile CONSTANT)

public:
    enum Role {
        LessonTitleRole = Qt::UserRole + 1,
        StampRole, // "hh:mm:ss"
        TextRole,
        PositionRole, // microseconds
    };

    // What a list shows for a lesson whose title was never kept.
    static inline const QString untitled = QStringLiteral("Untitled lesson");

    explicit StudentNotes(QObject *parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    int count() const { return int(m_shown.size()); }
    int total() const { return int(m_notes.size()); }
    static QUrl suggestedFile();
    // Every note, with the title and link the list uses.
    const QList<StudentNote> &notes() const { return m_notes; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void reload();
    // Opens the lesson of the note shown at `row`, playing from its stamp.
    Q_INVOKABLE void open(int row) const;
    // Writes every note (not only those shown) as Markdown to the local file, replacing it
    // whole or not at all; tells the student how it went.
    Q_INVOKABLE bool exportTo(const QUrl &file) const;

signals:
    void queryChanged();
    void countChanged();

private:
    void refilter();

    QString m_query;
    QList<StudentNote> m_notes;
    // Made at the first search: a list only opened and scrolled folds nothing.
    std::optional<NoteSearch> m_search;
    QList<int> m_shown;
};
