#pragma once

#include "core/media/player/media_player.h"
#include "core/media/video/video_output.h"

#include <QQuickWindow>
#include <QUrl>

#include <memory>

// A real window drawing one real player, as a player page does, for tests and benchmarks that
// play the reference back-end's clips.
class PlayerStage
{
public:
    explicit PlayerStage(QSize size = QSize(640, 360));
    ~PlayerStage();

    // Shows the window and waits until it has drawn.
    bool show();
    QQuickWindow &window() { return *m_window; }
    MediaPlayer &player() { return *m_player; }
    VideoOutput &output() { return *m_output; }
    // Disposes and deletes the player (the video item stays, without a player).
    void dropPlayer();

    // The reference back-end's clip of this height, e.g. 360.
    static QUrl clip(int height);

private:
    std::unique_ptr<QQuickWindow> m_window;
    VideoOutput *m_output;
    std::unique_ptr<MediaPlayer> m_player;
};
