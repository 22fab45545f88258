#pragma once

#include <QMarginsF>
#include <QPointer>
#include <QQuickItem>

#include <memory>

class MediaPlayer;
class VideoRenderLink;

// Draws one player's picture: the whole frame letter-boxed on black, centred, scaled bilinearly.
// A player has one such item (the engine allows one render context per player); a fullscreen
// page moves this item rather than making a second one.
//
// While the item stands still, fully opaque and unrotated on the window, the engine draws
// straight into the window before the scene and the item keeps the scene from drawing over
// that box (see VideoNode): under a software renderer a second pass over every pixel of the
// picture costs about a quarter of the playback's time. Anywhere else (moving, fading, inside a
// layer) the engine draws into a texture that the item shows.
class VideoOutput : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    // Where in the item the picture shows, between the black bands; the whole item until the
    // player knows the picture's shape.
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY pictureRectChanged)

public:
    explicit VideoOutput(QQuickItem *parent = nullptr);
    ~VideoOutput() override;

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    QRectF pictureRect() const;

signals:
    void playerChanged();
    void pictureRectChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Asked by the render thread: the engine is to draw into this box of its framebuffers.
    void placePicture(quint64 request, const QMarginsF &ratios);

    QPointer<MediaPlayer> m_player;
    std::shared_ptr<VideoRenderLink> m_link;
    // What the engine has taken, and the last request it answered (either way).
    QMarginsF m_margins;
    quint64 m_answeredRequest = 0;
};
