#pragma once

#include <QPointer>
#include <QQuickItem>

#include <memory>

class MediaPlayer;
class VideoRenderLink;

// Draws one player's picture: the whole frame letter-boxed on black, centred, scaled bilinearly.
// A player has one such item (the engine allows one render context per player); a fullscreen
// page moves this item rather than making a second one.
//
// The engine draws only when it has a new picture: straight into the window where the item fills
// it, into a texture that the item shows anywhere else (see VideoNode), copied into the window
// wherever the item stands upright, unscaled and fully opaque, drawn through the scene's
// transform, opacity and clip elsewhere.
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

    // So far: the pictures the engine drew, and the times the scene showed the picture straight
    // from the engine, copied, or drawn.
    quint64 enginePictures() const;
    quint64 framesStraight() const;
    quint64 framesCopied() const;
    quint64 framesDrawn() const;

signals:
    void playerChanged();
    void pictureRectChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QPointer<MediaPlayer> m_player;
    std::shared_ptr<VideoRenderLink> m_link;
};
