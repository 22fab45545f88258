#pragma once

#include "domain/models/lesson_card.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

// The lessons whoever watches now has bookmarked, the one bookmarked last first, for the list
// beside the notes; a lesson opens from its start (with the resume offer, as from its grid).
// Read again whenever the student's lessons change and when the student signs in or out.
class BookmarkedLessons : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        PosterRole,
    };

    explicit BookmarkedLessons(QObject *parent = nullptr);

    int count() const { return int(m_lessons.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void open(int row) const;
    Q_INVOKABLE void remove(int row);

signals:
    void countChanged();

private:
    void reload();

    QList<LessonCard> m_lessons;
};
