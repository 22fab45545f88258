#pragma once

#include "core/media/player/media_player.h"
#include "domain/models/video.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <optional>

class AppTimer;

// The next lesson of the grid, offered when a lesson opened from that grid plays to its end: a
// card names it and counts down from 10 s, then opens it in place of this one. Cancel keeps the
// student here. The card never shows in fullscreen while the controls are hidden (the countdown
// waits meanwhile), nor after the grid's last lesson, nor when the setting is off.
//   UpNext { player: view.player; lessonUrl: view.lessonUrl; fullscreen: …; controlsShown: … }
class UpNext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QString lessonUrl MEMBER m_lessonUrl NOTIFY lessonUrlChanged)
    Q_PROPERTY(bool fullscreen READ fullscreen WRITE setFullscreen NOTIFY fullscreenChanged)
    Q_PROPERTY(
        bool controlsShown READ controlsShown WRITE setControlsShown NOTIFY controlsShownChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY shownChanged)

public:
    static constexpr int countdownSeconds = 10;
    static constexpr std::chrono::milliseconds tick{1000};

    explicit UpNext(QObject *parent = nullptr);

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    bool fullscreen() const { return m_fullscreen; }
    void setFullscreen(bool fullscreen);
    bool controlsShown() const { return m_controlsShown; }
    void setControlsShown(bool shown);
    bool shown() const { return m_shown; }
    int secondsLeft() const { return m_secondsLeft; }
    QString nextTitle() const;

    Q_INVOKABLE void cancel();

signals:
    void playerChanged();
    void lessonUrlChanged();
    void fullscreenChanged();
    void controlsShownChanged();
    void shownChanged();
    void secondsLeftChanged();

private:
    void onCompletedChanged();
    void onTick();
    void openNext();
    void update();

    QPointer<MediaPlayer> m_player;
    AppTimer *m_timer;
    QString m_lessonUrl;
    std::optional<Video> m_next;
    bool m_fullscreen = false;
    bool m_controlsShown = false;
    bool m_shown = false;
    int m_secondsLeft = countdownSeconds;
};
