#pragma once

#include "domain/models/started_lesson.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

// The lessons whoever watches now has started and not finished, the one watched last first, at
// most maxLessons, for the row above the catalogue; a lesson opens where it was left. Read again
// whenever progress is saved and when the student signs in or out.
class ContinueWatching : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int maxLessons = 10;

    enum Role {
        TitleRole = Qt::UserRole + 1,
        PosterRole,
        FractionRole, // the share watched, 0.0 to 1.0
    };

    explicit ContinueWatching(QObject *parent = nullptr);

    int count() const { return int(m_lessons.size()); }
    const QList<StartedLesson> &lessons() const { return m_lessons; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Opens the lesson at `row` where the student left it.
    Q_INVOKABLE void open(int row) const;

signals:
    void countChanged();

private:
    void reload();

    QList<StartedLesson> m_lessons;
};
