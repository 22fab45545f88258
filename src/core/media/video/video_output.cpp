/*
 * Ties a player to the scene graph. A new player, a new session or a request through the shared
 * link leads to update(), and the next updatePaintNode() passes the session, link and sizes to the
 * VideoNode. The frame counts are read back from that same link.
 */
#include "core/media/video/video_output.h"

#include "core/media/player/media_player.h"
#include "core/media/video/video_node.h"
#include "core/media/video/video_render_link.h"

#include <QQuickWindow>

VideoOutput::VideoOutput(QQuickItem *parent)
    : QQuickItem(parent), m_link(std::make_shared<VideoRenderLink>(this))
{
    // Without this flag the scene graph would not call updatePaintNode().
    setFlag(ItemHasContents);
}

VideoOutput::~VideoOutput()
{
    // The node holds the link too and may outlive the item, so later requests must find no item to
    // call.
    m_link->forget();
}

void VideoOutput::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player) {
        connect(m_player, &MediaPlayer::sessionChanged, this, &QQuickItem::update);
        connect(m_player, &MediaPlayer::videoSizeChanged, this, &VideoOutput::pictureRectChanged);
    }
    update();
    emit playerChanged();
    emit pictureRectChanged();
}

QRectF VideoOutput::pictureRect() const
{
    const QSizeF box = size();
    const QSize video = m_player ? m_player->videoSize() : QSize();
    if (video.isEmpty())
        return {QPointF(), box};
    // Letter-boxed as the engine draws it: the whole picture, as large as fits, centred.
    const QSizeF picture = QSizeF(video).scaled(box, Qt::KeepAspectRatio);
    // A 1920x1080 video in a 400x300 item scales to 400x225 and starts at y = 37.5.
    return {QPointF((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2),
            picture};
}

void VideoOutput::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The rectangle is in the item's own coordinates, so a mere move leaves it unchanged.
    if (newGeometry.size() != oldGeometry.size())
        emit pictureRectChanged();
}

quint64 VideoOutput::enginePictures() const
{
    return m_link->enginePictures();
}

quint64 VideoOutput::framesStraight() const
{
    return m_link->straight();
}

quint64 VideoOutput::framesCopied() const
{
    return m_link->copied();
}

quint64 VideoOutput::framesDrawn() const
{
    return m_link->drawn();
}

QSGNode *VideoOutput::updatePaintNode(QSGNode *node, UpdatePaintNodeData * /*data*/)
{
    auto *video = static_cast<VideoNode *>(node);
    if (width() <= 0 || height() <= 0 || !window()) {
        // Returning null does not free the old node, so it is deleted here.
        delete video;
        return nullptr;
    }
    if (!video)
        video = new VideoNode;
    const qreal ratio = window()->effectiveDevicePixelRatio();
    // The window's size goes over in device pixels: 1280x720 at ratio 1.5 becomes 1920x1080.
    video->synchronize({m_player ? m_player->session() : nullptr, m_link, size(), ratio,
                        window()->size() * ratio});
    return video;
}
