#pragma once

#include "core/media/player/media_player.h"
#include "presentation/player/mpris/mpris_controls.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

// The open lesson on the session bus as an MPRIS 2 media player (org.mpris.MediaPlayer2.quorvel),
// so that the desktop's media keys and media panel drive it even when the window has no focus.
// Registered while it has a player; a session without a bus, or the name held by another
// program, is logged once and changes nothing else.
class MprisService : public QObject, public MprisControls
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString lessonUrl READ lessonUrl WRITE setLessonUrl NOTIFY lessonUrlChanged)

public:
    static inline const QString serviceName = QStringLiteral("org.mpris.MediaPlayer2.quorvel");
    static inline const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");

    explicit MprisService(QObject *parent = nullptr);
    ~MprisService() override;

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString lessonUrl() const { return m_lessonUrl; }
    void setLessonUrl(const QString &lessonUrl);
    bool registered() const { return m_registered; }

    // What the bus sees, in MPRIS terms; without a player nothing plays and nothing moves.
    QString playbackStatus() const override;
    QVariantMap metadata() const override;
    QDBusObjectPath trackId() const override;
    qint64 position() const override { return m_player ? m_player->position() : 0; }
    double rate() const override { return m_player ? m_player->rate() : 0.0; }
    double volume() const override { return m_player ? m_player->volume() / 100.0 : 0.0; }
    void play() override;
    void pause() override;
    void playOrPause() override;
    void setVolume(double volume) override;
    void seekBy(qint64 offsetUs) override;
    void setPosition(const QDBusObjectPath &trackId, qint64 positionUs) override;
    void raise() override;

signals:
    void playerChanged();
    void titleChanged();
    void lessonUrlChanged();
    // MPRIS's Seeked: the position jumped, as asked over the bus.
    void seeked(qint64 positionUs);

private:
    void publish();
    void withdraw();
    void announce(const QVariantMap &changed);
    void seek(qint64 positionUs);

    QPointer<MediaPlayer> m_player;
    QObject *m_exported;
    QString m_title;
    QString m_lessonUrl;
    bool m_registered = false;
};
