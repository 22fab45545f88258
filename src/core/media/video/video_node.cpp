#include "core/media/video/video_node.h"

#include "core/media/video/picture_framebuffer.h"
#include "core/media/video/video_copy.h"
#include "core/media/video/video_placement.h"
#include "core/media/video/video_render_link.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// One texture pixel for each of the item's pixels. An item larger than the window (scaled down
// into it, or mostly outside it) is drawn from a texture no larger, of the item's shape, since
// the engine letter-boxes the picture for the texture's shape.
QSize textureSize(const QSizeF &itemSize, qreal pixelRatio, const QSize &windowSize)
{
    const QSizeF pixels = itemSize * pixelRatio;
    const qreal fit = std::min(
        {qreal(1), windowSize.width() / pixels.width(), windowSize.height() / pixels.height()});
    return QSize(int(std::ceil(pixels.width() * fit)), int(std::ceil(pixels.height() * fit)))
        .expandedTo(QSize(1, 1));
}

// The scene's framebuffer and viewport, put back after the engine drew elsewhere or reset them.
class KeptTarget
{
public:
    KeptTarget()
    {
        m_gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_drawing);
        m_gl->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &m_reading);
        m_gl->glGetIntegerv(GL_VIEWPORT, m_viewport.data());
    }
    ~KeptTarget()
    {
        m_gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(m_drawing));
        m_gl->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(m_reading));
        m_gl->glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
    }
    KeptTarget(const KeptTarget &) = delete;
    KeptTarget &operator=(const KeptTarget &) = delete;

    GLuint framebuffer() const { return GLuint(m_drawing); }

private:
    QOpenGLExtraFunctions *m_gl = QOpenGLContext::currentContext()->extraFunctions();
    GLint m_drawing = 0;
    GLint m_reading = 0;
    std::array<GLint, 4> m_viewport{};
};

} // namespace

VideoNode::VideoNode() = default;

VideoNode::~VideoNode() = default;

void VideoNode::synchronize(State state)
{
    m_state = std::move(state);
    m_picture.setSession(m_state.session, [link = m_state.link] { link->requestFrame(); });
    // The item asks to be drawn again when the engine may have a new picture: a layer the item
    // is in is drawn again only once told so.
    markDirty(DirtyMaterial);
}

// Qt 6.4 keeps the matrix for render() in a variable of its own that has gone by then.
void VideoNode::prepare()
{
    m_matrix = *matrix();
}

void VideoNode::render(const RenderState *state)
{
    const KeptTarget target;
    m_picture.askForNewPicture();
    const QSize size = textureSize(m_state.itemSize, m_state.pixelRatio, m_state.windowSize);
    VideoScene scene{*state->projectionMatrix() * m_matrix,
                     m_state.itemSize,
                     target.framebuffer() ==
                         QOpenGLContext::currentContext()->defaultFramebufferObject(),
                     QRect(QPoint(), m_state.windowSize),
                     inheritedOpacity(),
                     {}};
    if (state->scissorEnabled())
        scene.clip.scissor = state->scissorRect();
    if (state->stencilEnabled())
        scene.clip.stencil = state->stencilValue();
    const VideoPlacement placement = placeVideo(scene, size);

    // Straight only with a new picture: the engine would draw an old one again at the cost of a
    // new one, where a copy of its texture costs far less.
    if (placement.way == VideoPlacement::Way::Straight && m_picture.hasNewPicture()) {
        m_picture.drawStraight(target.framebuffer(), size);
        m_state.link->countEnginePicture();
        m_state.link->countStraight();
    } else if (placement.way == VideoPlacement::Way::Drawn) {
        m_drawing.draw(texture(size).texture(), scene);
        m_state.link->countDrawn();
    } else {
        copyVideo(texture(size), placement.copy);
        m_state.link->countCopied();
    }
}

const PictureFramebuffer &VideoNode::texture(const QSize &size)
{
    // The engine draws into the texture's framebuffer, and the scene goes on in its own.
    const KeptTarget scene;
    bool drew = false;
    const PictureFramebuffer &picture = m_picture.texture(size, &drew);
    if (drew)
        m_state.link->countEnginePicture();
    return picture;
}

void VideoNode::releaseResources()
{
    m_picture.releaseTexture();
    m_drawing.release();
}

QSGRenderNode::StateFlags VideoNode::changedStates() const
{
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState |
           ViewportState | RenderTargetState;
}

// Not DepthAwareRendering: neither the engine nor a copy passes a depth test.
QSGRenderNode::RenderingFlags VideoNode::flags() const
{
    return BoundedRectRendering;
}

QRectF VideoNode::rect() const
{
    return {QPointF(), m_state.itemSize};
}
