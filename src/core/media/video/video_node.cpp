#include "core/media/video/video_node.h"

#include "core/media/engine/mpv_engine_interface.h"
#include "core/media/video/video_render_link.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGOpacityNode>
#include <QSGTransformNode>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {

QMarginsF ratiosOf(const QRect &box, const QSize &target)
{
    const qreal width = target.width();
    const qreal height = target.height();
    return {box.left() / width, box.top() / height, (width - box.x() - box.width()) / width,
            (height - box.y() - box.height()) / height};
}

// The box the engine draws the picture into, for these margins, in a framebuffer of this size.
QRect boxOf(const QMarginsF &ratios, const QSize &target)
{
    const int left = int(std::lround(ratios.left() * target.width()));
    const int top = int(std::lround(ratios.top() * target.height()));
    const int right = int(std::lround((1 - ratios.right()) * target.width()));
    const int bottom = int(std::lround((1 - ratios.bottom()) * target.height()));
    return {left, top, right - left, bottom - top};
}

} // namespace

VideoNode::VideoNode(QQuickWindow *window)
    : m_window(window), m_textureGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4),
      m_depthGeometry(QSGGeometry::defaultAttributes_Point2D(), 4)
{
    setFlag(UsePreprocess);
    // The box's depth is written before the scene draws (see drawStraight); the node only has
    // the scene work out its matrix, so its own rectangle is a single pixel of the same depth.
    QSGGeometry::updateRectGeometry(&m_depthGeometry, QRectF(0, 0, 1, 1));
    m_textureMaterial.setFiltering(QSGTexture::Linear);
    use(&m_textureGeometry, &m_textureMaterial);
    // The scene's render pass has begun (the window is cleared) and nothing of the scene is
    // drawn yet: the place for a picture that the scene then draws over.
    m_passBegins = QObject::connect(
        window, &QQuickWindow::beforeRenderPassRecording, window, [this] { drawStraight(); },
        Qt::DirectConnection);
}

VideoNode::~VideoNode()
{
    QObject::disconnect(m_passBegins);
}

void VideoNode::synchronize(State state)
{
    if (state.session != m_state.session)
        m_frames.reset();
    m_state = std::move(state);
    m_newFrame = true;
}

void VideoNode::ensureFrames()
{
    if (m_frames || !m_state.session)
        return;
    m_frames = m_state.session->createRenderer(
        [](const char *name) -> void * {
            const QOpenGLContext *context = QOpenGLContext::currentContext();
            return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
        },
        [link = m_state.link] { link->engineFrame(); });
}

void VideoNode::preprocess()
{
    ensureFrames();
    const std::optional<QRect> box = windowBox();
    const bool still = box && box == m_lastBox;
    if (box != m_lastBox)
        m_state.link->requestFrame(); // to see it stand still
    m_lastBox = box;
    const bool waiting = waitingForMargins();
    if (m_frames && still && !waiting && !marginsPlace(*box))
        askForBox(*box);

    const bool straight = m_frames && box && !waiting && marginsPlace(*box);
    if (straight != m_straight)
        m_newFrame = true; // the texture missed the frames drawn straight
    m_straight = straight;
    m_drawStraightThisFrame = m_straight;
    if (m_straight)
        use(&m_depthGeometry, &m_depthMaterial);
    else
        drawTexture();
}

std::optional<QRect> VideoNode::windowBox() const
{
    QTransform transform;
    qreal opacity = 1;
    int roots = 0;
    for (const QSGNode *node = parent(); node; node = node->parent()) {
        switch (node->type()) {
        case TransformNodeType:
            transform *= static_cast<const QSGTransformNode *>(node)->matrix().toTransform();
            break;
        case OpacityNodeType:
            opacity *= static_cast<const QSGOpacityNode *>(node)->opacity();
            break;
        case RootNodeType:
            ++roots; // more than the window's own: the item is drawn into a layer
            break;
        default:
            break;
        }
    }
    if (roots > 1 || opacity < 1 || transform.type() > QTransform::TxScale ||
        transform.m11() <= 0 || transform.m22() <= 0)
        return std::nullopt;
    const QRectF scene = transform.mapRect(QRectF(QPointF(), m_state.itemSize));
    const qreal ratio = m_state.pixelRatio;
    const QRect box(
        QPoint(int(std::lround(scene.left() * ratio)), int(std::lround(scene.top() * ratio))),
        QPoint(int(std::lround(scene.right() * ratio)) - 1,
               int(std::lround(scene.bottom() * ratio)) - 1));
    if (box.isEmpty() || !QRect(QPoint(), m_state.targetSize).contains(box))
        return std::nullopt;
    return box;
}

void VideoNode::askForBox(const QRect &box)
{
    static std::atomic<quint64> requests = 0;
    m_lastRequest = ++requests;
    m_state.link->requestMargins(m_lastRequest, ratiosOf(box, m_state.targetSize));
}

bool VideoNode::waitingForMargins() const
{
    return m_lastRequest > m_state.answeredRequest;
}

bool VideoNode::marginsPlace(const QRect &box) const
{
    return boxOf(m_state.margins, m_state.targetSize) == box;
}

void VideoNode::use(QSGGeometry *geometry, QSGMaterial *material)
{
    if (this->material() == material)
        return;
    setGeometry(geometry);
    setMaterial(material);
    markDirty(DirtyGeometry | DirtyMaterial);
}

// The texture is as large as it needs to be for the margins the engine has now to leave a box
// of the item's own size in pixels, so the picture is shown one to one wherever the engine put
// it; with no margins that is the item's size.
void VideoNode::drawTexture()
{
    use(&m_textureGeometry, &m_textureMaterial);
    if (waitingForMargins() && m_texture)
        return; // the engine may be between two boxes: keep the last picture
    const QMarginsF &ratios = m_state.margins;
    const qreal across = 1 - ratios.left() - ratios.right();
    const qreal down = 1 - ratios.top() - ratios.bottom();
    const QSizeF pixels = m_state.itemSize * m_state.pixelRatio;
    // Margins for a box much smaller than the item now (the item has just gone fullscreen)
    // would ask for a huge texture: it is kept to the window's size, and the picture scaled up
    // until the engine has the new box.
    const QSize size = QSize(int(std::ceil(pixels.width() / std::max(across, 0.01))),
                             int(std::ceil(pixels.height() / std::max(down, 0.01))))
                           .boundedTo(m_state.targetSize.expandedTo(pixels.toSize()));
    const QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!m_framebuffer || m_framebuffer->size() != size) {
        m_texture.reset();
        m_framebuffer = std::make_unique<QOpenGLFramebufferObject>(size);
        m_texture.reset(QNativeInterface::QSGOpenGLTexture::fromNative(
            m_framebuffer->texture(), m_window, size, QQuickWindow::TextureIsOpaque));
        m_textureMaterial.setTexture(m_texture.get());
        markDirty(DirtyMaterial);
        m_newFrame = true;
    }
    if (m_newFrame) {
        m_newFrame = false;
        // The engine and the clear take OpenGL's defaults for granted, and the scene's last draw
        // of the frame before may have left a scissor, or a blend that scales every colour drawn
        // by a text's colour.
        QQuickOpenGLUtils::resetOpenGLState();
        if (m_frames) {
            m_frames->render(int(m_framebuffer->handle()), size.width(), size.height(), false,
                             m_state.link->takeEngineFrame());
        } else {
            m_framebuffer->bind();
            QOpenGLFunctions *gl = context->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        }
        QQuickOpenGLUtils::resetOpenGLState();
    }
    const QRectF box = boxOf(ratios, size);
    QSGGeometry::updateTexturedRectGeometry(&m_textureGeometry, QRectF(QPointF(), m_state.itemSize),
                                            QRectF(box.x() / size.width(), box.y() / size.height(),
                                                   box.width() / size.width(),
                                                   box.height() / size.height()));
    markDirty(DirtyGeometry);
}

void VideoNode::drawStraight()
{
    if (!std::exchange(m_drawStraightThisFrame, false) || !m_frames)
        return;
    m_window->beginExternalCommands();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    GLint framebuffer = 0;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // The engine takes OpenGL's defaults for granted, and the scene's last pipeline (perhaps
    // this node's own, which writes no colour) may have left other settings.
    QQuickOpenGLUtils::resetOpenGLState();
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Each of the window's frames draws the picture again; only the engine's own new frame may
    // wait for its time, or every redraw of the controls would wait on the video.
    m_frames->render(framebuffer, m_state.targetSize.width(), m_state.targetSize.height(), true,
                     m_state.link->takeEngineFrame());
    QQuickOpenGLUtils::resetOpenGLState();
    m_depthStamp.stamp(m_depthMaterial.matrix, m_state.itemSize, m_state.targetSize);
    QQuickOpenGLUtils::resetOpenGLState();
    m_window->endExternalCommands();
}
