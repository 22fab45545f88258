#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class MediaPlayer;

// The way on when a lesson's media stop short of their end (the host went away, and the engine
// does not reconnect on its own, or the file is cut short): the picture stands on its last frame,
// and a chip offers to load the same rendition again and go on from there. It is offered while the
// player reports the early end, and again when a retry finds the host still away; playback that
// goes on by itself (a seek back into what did arrive) withdraws it.
class PlaybackRetry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    // The rendition playing: the one loaded again.
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // "Retry from 0:14": where the picture stopped, written as the player's time display writes it.
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)

public:
    explicit PlaybackRetry(QObject *parent = nullptr);

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    bool shown() const { return m_shown; }
    QString label() const;

    Q_INVOKABLE void retry();
    QCoro::Task<> retryAndWait();

signals:
    void playerChanged();
    void urlChanged();
    void shownChanged();
    void labelChanged();

private:
    void onEndedEarlyChanged(bool endedEarly);
    void onPositionChanged(qint64 position);
    void setShown(bool shown);

    QPointer<MediaPlayer> m_player;
    QMetaObject::Connection m_endedEarly;
    QMetaObject::Connection m_positionChanges;
    QString m_url;
    // Where the picture stopped, and the lesson's length then.
    qint64 m_stoppedAt = 0;
    qint64 m_duration = 0;
    bool m_shown = false;
    bool m_retrying = false;
};
