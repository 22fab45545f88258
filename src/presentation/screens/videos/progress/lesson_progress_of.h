#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// One lesson's progress for a view, kept current: it reads again whenever progress is saved, so
// a grid shows the latest when the student comes back from the player.
//   LessonProgressOf { id: watched; lessonUrl: cell.url }  … watched.fraction, watched.complete
class LessonProgressOf : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lessonUrl READ lessonUrl WRITE setLessonUrl NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(bool complete READ complete NOTIFY changed)

public:
    explicit LessonProgressOf(QObject *parent = nullptr);

    QString lessonUrl() const { return m_lessonUrl; }
    void setLessonUrl(const QString &lessonUrl);
    double fraction() const;
    bool complete() const;

signals:
    void changed();

private:
    QString m_lessonUrl;
};
