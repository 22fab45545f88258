#pragma once

#include "core/media/video/depth_only_material.h"
#include "core/media/video/depth_stamp.h"

#include <QMarginsF>
#include <QMetaObject>
#include <QSGGeometryNode>
#include <QSGOpaqueTextureMaterial>

#include <memory>
#include <optional>

class MpvFrameRenderer;
class MpvSession;
class QOpenGLFramebufferObject;
class QQuickWindow;
class QSGTexture;
class VideoRenderLink;

// A video item's picture on the render thread. Each frame it draws the picture one of two ways:
//
// - straight: the item's box on the window is known exactly (fully opaque, not rotated, not in a
//   layer) and has stood still, and the engine's picture margins put the picture there. The
//   engine draws into the window as the render pass begins (it fills the rest of the window with
//   black, which the scene then covers), and right after it the box's depth is written, as deep
//   as the scene puts the item, so the scene draws nothing behind the item there. It has to be
//   written before the scene draws: the scene merges opaque things behind and in front of the
//   item into single draws. The node itself only has the scene work out that depth (its own
//   rectangle is a single pixel);
// - through a texture the engine draws into, shown like any image: whenever the item moves,
//   fades or sits in a layer, and while the engine is taking new margins.
//
// The margins are the engine's settings, applied a little later than asked, so the texture
// keeps its last picture while a change is on its way, and a box is asked for only once the item
// has stood still for a frame.
class VideoNode final : public QSGGeometryNode
{
public:
    struct State
    {
        std::shared_ptr<MpvSession> session;
        std::shared_ptr<VideoRenderLink> link;
        QSizeF itemSize;
        qreal pixelRatio = 1;
        QSize targetSize;
        QMarginsF margins;
        quint64 answeredRequest = 0;
    };

    explicit VideoNode(QQuickWindow *window);
    ~VideoNode() override;

    // While the item's thread waits; the item has asked for a new frame.
    void synchronize(State state);
    void preprocess() override;

private:
    void ensureFrames();
    // The item's box on the window in pixels, when the engine can draw it straight there.
    std::optional<QRect> windowBox() const;
    void askForBox(const QRect &box);
    bool waitingForMargins() const;
    bool marginsPlace(const QRect &box) const;
    void use(QSGGeometry *geometry, QSGMaterial *material);
    void drawTexture();
    void drawStraight();

    QQuickWindow *m_window;
    QMetaObject::Connection m_passBegins;
    State m_state;
    // Declared after the session (in m_state), so that the render context goes first.
    std::unique_ptr<MpvFrameRenderer> m_frames;
    bool m_newFrame = true;

    std::optional<QRect> m_lastBox;
    quint64 m_lastRequest = 0;
    bool m_straight = false;
    bool m_drawStraightThisFrame = false;

    // The picture's rectangle for each way: with texture coordinates, and without for the depth.
    QSGGeometry m_textureGeometry;
    QSGGeometry m_depthGeometry;
    std::unique_ptr<QOpenGLFramebufferObject> m_framebuffer;
    std::unique_ptr<QSGTexture> m_texture;
    QSGOpaqueTextureMaterial m_textureMaterial;
    DepthOnlyMaterial m_depthMaterial;
    DepthStamp m_depthStamp;
};
