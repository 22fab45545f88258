#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>

// A media player as the page's helpers (progress, media keys) use it: the player's agreed
// properties and operations, reached by name through Qt's meta-object system. So the helpers
// work with the page's player and with a test's stand-in alike, and a missing player is simply
// silent.
class PlayerFace : public QObject
{
    Q_OBJECT

public:
    explicit PlayerFace(QObject *parent = nullptr) : QObject(parent) {}

    QObject *player() const { return m_player; }
    void setPlayer(QObject *player);

    bool playing() const { return read("playing").toBool(); }
    bool completed() const { return read("completed").toBool(); }
    bool endedEarly() const { return read("endedEarly").toBool(); }
    qint64 position() const { return read("position").toLongLong(); }
    qint64 duration() const { return read("duration").toLongLong(); }
    double volume() const { return read("volume").toDouble(); }
    double rate() const { return read("rate").toDouble(); }

    void play() { call("play"); }
    void pause() { call("pause"); }
    void playOrPause() { call("playOrPause"); }
    void stop() { call("stop"); }
    void seek(qint64 positionUs);
    void setVolume(double volume);
    void setRate(double rate);

signals:
    // Each fires when the player's property of that name notifies.
    void playingChanged();
    void completedChanged();
    void endedEarlyChanged();
    void positionChanged();
    void durationChanged();
    void volumeChanged();
    void rateChanged();

private:
    QVariant read(const char *name) const;
    void call(const char *name);

    QPointer<QObject> m_player;
    QList<QMetaObject::Connection> m_connections;
};
