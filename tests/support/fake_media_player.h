#pragma once

#include "core/media/player/media_player.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

// A player with the media player's face and none of its playing: the test sets what it reports,
// and every operation asked of it is recorded (and applied where the answer is plain). A media
// player by type, so that the views typed for one take it; its own properties and operations
// hide the real player's from QML and from the property calls of the tests.
class FakeMediaPlayer : public MediaPlayer
{
    Q_OBJECT
    Q_PROPERTY(bool playing MEMBER m_playing NOTIFY playingChanged)
    Q_PROPERTY(bool completed MEMBER m_completed NOTIFY completedChanged)
    Q_PROPERTY(bool endedEarly MEMBER m_endedEarly NOTIFY endedEarlyChanged)
    Q_PROPERTY(qint64 position MEMBER m_position NOTIFY positionChanged)
    Q_PROPERTY(qint64 duration MEMBER m_duration NOTIFY durationChanged)
    Q_PROPERTY(qint64 bufferedPosition MEMBER m_bufferedPosition NOTIFY bufferedPositionChanged)
    Q_PROPERTY(bool buffering MEMBER m_buffering NOTIFY bufferingChanged)
    Q_PROPERTY(double volume MEMBER m_volume NOTIFY volumeChanged)
    Q_PROPERTY(QStringList playlist MEMBER m_playlist NOTIFY playlistChanged)
    Q_PROPERTY(double rate MEMBER m_rate NOTIFY rateChanged)

public:
    using MediaPlayer::MediaPlayer;

    Q_INVOKABLE void play() { setProperty("playing", QVariant(true)); }
    Q_INVOKABLE void pause() { setProperty("playing", QVariant(false)); }
    Q_INVOKABLE void playOrPause() { setProperty("playing", QVariant(!m_playing)); }
    Q_INVOKABLE void next() { calls.append(QStringLiteral("next")); }
    Q_INVOKABLE void previous() { calls.append(QStringLiteral("previous")); }
    Q_INVOKABLE void seek(qint64 position)
    {
        seeks.append(position);
        setProperty("position", QVariant(position));
    }
    Q_INVOKABLE void setVolume(double volume) { setProperty("volume", QVariant(volume)); }
    Q_INVOKABLE void setRate(double rate) { setProperty("rate", QVariant(rate)); }
    // Unloads the media, as the player does: nothing plays and nothing has a length.
    Q_INVOKABLE void stop()
    {
        calls.append(QStringLiteral("stop"));
        setProperty("playing", false);
        setProperty("position", QVariant(qint64(0)));
        setProperty("duration", QVariant(qint64(0)));
    }

    QStringList calls;
    QList<qint64> seeks;

signals:
    void playingChanged();
    void completedChanged();
    void endedEarlyChanged();
    void positionChanged();
    void durationChanged();
    void bufferedPositionChanged();
    void bufferingChanged();
    void volumeChanged();
    void playlistChanged();
    void rateChanged();

private:
    bool m_playing = false;
    bool m_completed = false;
    bool m_endedEarly = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    qint64 m_bufferedPosition = 0;
    bool m_buffering = false;
    double m_volume = 100;
    QStringList m_playlist;
    double m_rate = 1.0;
};
