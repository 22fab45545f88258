#pragma once

#include "core/media/video/engine_picture.h"
#include "core/media/video/video_drawing.h"

#include <QMatrix4x4>
#include <QSGRenderNode>
#include <QSizeF>

#include <memory>

class MpvSession;
class PictureFramebuffer;
class VideoRenderLink;

// A video item's picture on the render thread, drawn in the scene's order in one of three ways
// each time the scene draws the item (see placeVideo):
//
// - straight: the engine draws its new picture into the window, where the item fills the whole
//   window, upright, unclipped and fully opaque (as when fullscreen);
// - copied pixel for pixel from the engine's texture (see EnginePicture) into the window, where
//   the item stands upright at one texture pixel to a window pixel, fully opaque and clipped to
//   no more than a rectangle, and where it fills the window but the engine has no new picture;
// - drawn from the texture through the scene's transform, opacity and clip anywhere else (see
//   VideoDrawing).
//
// Under a software renderer, drawing a texture costs another pass over every pixel of the
// picture; a copy costs far less, the engine's own drawing nothing more. The node tells the
// scene it writes no depth, so the scene draws everything over and under it in order, as neither
// the engine nor a copy can take part in the scene's depth test.
class VideoNode final : public QSGRenderNode
{
public:
    struct State
    {
        std::shared_ptr<MpvSession> session;
        std::shared_ptr<VideoRenderLink> link;
        QSizeF itemSize;
        qreal pixelRatio = 1;
        QSize windowSize;
    };

    VideoNode();
    ~VideoNode() override;

    // While the item's thread waits.
    void synchronize(State state);

    void prepare() override;
    void render(const RenderState *state) override;
    void releaseResources() override;
    StateFlags changedStates() const override;
    RenderingFlags flags() const override;
    QRectF rect() const override;

private:
    // The engine's texture holding its current picture.
    const PictureFramebuffer &texture(const QSize &size);

    State m_state;
    QMatrix4x4 m_matrix;
    EnginePicture m_picture;
    VideoDrawing m_drawing;
};
