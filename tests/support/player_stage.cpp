/*
 * Ties a player to a video item inside a real window; the window's content item owns the video
 * item, so only window and player are held by smart pointers.
 */
#include "player_stage.h"

#include "core/config/app_config.h"

#include <QTest>

PlayerStage::PlayerStage(QSize size)
    : m_window(std::make_unique<QQuickWindow>()),
      m_output(new VideoOutput(m_window->contentItem())), m_player(std::make_unique<MediaPlayer>())
{
    m_window->resize(size);
    m_output->setSize(size);
    m_output->setPlayer(m_player.get());
}

PlayerStage::~PlayerStage()
{
    // Disposes the player while the window and its video item still exist.
    dropPlayer();
}

bool PlayerStage::show()
{
    m_window->show();
    return QTest::qWaitForWindowExposed(m_window.get());
}

void PlayerStage::dropPlayer()
{
    // The check lets the destructor run this again after a test has already dropped the player.
    if (m_player)
        m_player->dispose();
    m_player.reset();
}

QUrl PlayerStage::clip(int height)
{
    return AppConfig::instance().backendOrigin.resolved(
        QUrl(QStringLiteral("/media/clip-%1.mp4").arg(height)));
}
