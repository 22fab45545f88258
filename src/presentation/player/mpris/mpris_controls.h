#pragma once

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>

// What the bus adaptors ask of the lesson's media service, in MPRIS terms. The adaptors see only
// this face, so the service can own them without the two depending on each other.
class MprisControls
{
public:
    virtual ~MprisControls() = default;

    virtual QString playbackStatus() const = 0;
    virtual QVariantMap metadata() const = 0;
    virtual QDBusObjectPath trackId() const = 0;
    virtual qint64 position() const = 0;
    virtual double rate() const = 0;
    virtual double volume() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playOrPause() = 0;
    virtual void setVolume(double volume) = 0;
    virtual void seekBy(qint64 offsetUs) = 0;
    virtual void setPosition(const QDBusObjectPath &trackId, qint64 positionUs) = 0;
    virtual void raise() = 0;
};
