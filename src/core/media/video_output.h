#pragma once

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MediaPlayer;
class MpvSession;

// Draws one player's picture: the whole frame letter-boxed on black, centred, scaled bilinearly.
// A player has one such item (the engine allows one render context per player); a fullscreen
// page moves this item rather than making a second one.
class VideoOutput : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)

public:
    // Lets the engine's threads ask for a new frame without touching a deleted item.
    class FrameRequests;

    explicit VideoOutput(QQuickItem *parent = nullptr);
    ~VideoOutput() override;

    MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);

    Renderer *createRenderer() const override;

    // For the renderer, read while the UI thread waits for the render thread.
    std::shared_ptr<MpvSession> session() const;
    std::shared_ptr<FrameRequests> frameRequests() const { return m_frameRequests; }

signals:
    void playerChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    QPointer<MediaPlayer> m_player;
    std::shared_ptr<FrameRequests> m_frameRequests;
};
