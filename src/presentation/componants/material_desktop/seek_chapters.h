#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

// The lesson's chapters over the seek bar: where their marks stand on the track and which
// chapter a time falls in, for the label above the bar.
class SeekChapters : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Maps of "title" and "start" (microseconds), by start, as the player gives them.
    Q_PROPERTY(QVariantList chapters READ chapters WRITE setChapters NOTIFY changed)
    Q_PROPERTY(qint64 duration READ duration WRITE setDuration NOTIFY changed)
    Q_PROPERTY(qreal trackWidth READ trackWidth WRITE setTrackWidth NOTIFY changed)
    // The marks' places from the track's left end: one per chapter that starts inside the media
    // after its beginning (a mark at the very start or past the end would mark nothing).
    Q_PROPERTY(QVariantList markXs READ markXs NOTIFY changed)
    // The rows of a chapter list: maps of "title", "start" and "time", the start written as the
    // position indicator writes it.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    explicit SeekChapters(QObject *parent = nullptr);

    const QVariantList &chapters() const { return m_chapters; }
    void setChapters(const QVariantList &chapters);
    qint64 duration() const { return m_duration; }
    void setDuration(qint64 duration);
    qreal trackWidth() const { return m_trackWidth; }
    void setTrackWidth(qreal width);

    QVariantList markXs() const;
    QVariantList rows() const;
    // The title of the chapter playing at `time`; empty before the first chapter or without any.
    Q_INVOKABLE QString titleAt(qint64 time) const;
    // The row of the chapter playing at `time`; -1 before the first chapter or without any.
    Q_INVOKABLE int indexAt(qint64 time) const;
    // G, with no Control, Shift, Alt or Meta held, opens the chapter list of a lesson with any.
    Q_INVOKABLE bool isListKey(int key, int modifiers) const;

signals:
    void changed();

private:
    QVariantList m_chapters;
    qint64 m_duration = 0;
    qreal m_trackWidth = 0;
};
