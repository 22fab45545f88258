#pragma once

#include "core/media/player/media_player.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <chrono>

class AppTimer;

// Keeps the progress of the lesson on the player page: the position is saved every 5 s while
// playing, when playback pauses and when the page closes; the lesson counts as complete once 90 %
// of it has played or it has played to its end, and stays so. Media that stop short of their
// end (a host gone, a file cut short) keep the last position really played.
class LessonProgressTracker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString lessonUrl READ lessonUrl WRITE setLessonUrl NOTIFY lessonUrlChanged)

public:
    static constexpr std::chrono::milliseconds saveInterval{5000};
    static constexpr double completeShare = 0.9;

    explicit LessonProgressTracker(QObject *parent = nullptr);
    // The page closing takes the tracker with it: the last position is saved then.
    ~LessonProgressTracker() override;

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    QString lessonUrl() const { return m_lessonUrl; }
    void setLessonUrl(const QString &lessonUrl);

signals:
    void playerChanged();
    void lessonUrlChanged();

private:
    void onPlayingChanged();
    void onPositionChanged();
    void onEndChanged();
    void save();

    QPointer<MediaPlayer> m_player;
    AppTimer *m_saveTimer;
    QString m_lessonUrl;
    // The last position of loaded media: while a rendition is being replaced the player reports
    // no length, and those reports must not overwrite where the student was.
    qint64 m_position = 0;
    qint64 m_duration = 0;
    bool m_completed = false;
};
