#include "core/media/video_output.h"

#include "core/media/media_player.h"
#include "core/media/mpv_engine_interface.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QSGGeometryNode>
#include <QSGMaterial>

#include <mutex>

class VideoOutput::FrameRequests
{
public:
    explicit FrameRequests(VideoOutput *item) : m_item(item) {}

    void request()
    {
        const std::scoped_lock lock(m_mutex);
        if (m_item)
            QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
    }

    void forget()
    {
        const std::scoped_lock lock(m_mutex);
        m_item = nullptr;
    }

private:
    std::mutex m_mutex;
    VideoOutput *m_item;
};

namespace {

// Lives on the render thread. The engine's render context is made there on the first frame
// after a player appears, and freed there when the player goes (before the engine itself).
class VideoRenderer final : public QQuickFramebufferObject::Renderer
{
protected:
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override
    {
        return new QOpenGLFramebufferObject(size);
    }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *output = static_cast<VideoOutput *>(item);
        std::shared_ptr<MpvSession> session = output->session();
        if (session != m_session) {
            m_frames.reset();
            m_session = std::move(session);
        }
        m_frameRequests = output->frameRequests();
    }

    void render() override
    {
        if (m_session && !m_frames)
            m_frames = m_session->createRenderer(
                [](const char *name) -> void * {
                    const QOpenGLContext *context = QOpenGLContext::currentContext();
                    return context ? reinterpret_cast<void *>(context->getProcAddress(name))
                                   : nullptr;
                },
                [requests = m_frameRequests] { requests->request(); });
        const QOpenGLFramebufferObject *target = framebufferObject();
        if (m_frames) {
            m_frames->render(int(target->handle()), target->width(), target->height());
        } else {
            QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
            gl->glClearColor(0, 0, 0, 1);
            gl->glClear(GL_COLOR_BUFFER_BIT);
        }
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    // Declared first, so that the render context (below) is freed before the session.
    std::shared_ptr<MpvSession> m_session;
    std::unique_ptr<MpvFrameRenderer> m_frames;
    std::shared_ptr<VideoOutput::FrameRequests> m_frameRequests;
};

} // namespace

VideoOutput::VideoOutput(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_frameRequests(std::make_shared<FrameRequests>(this))
{
    setMirrorVertically(false);
    // The engine scales the picture into a texture of the item's own size (bilinearly), so the
    // texture is drawn one to one and needs no filtering of its own.
    setSmooth(false);
}

VideoOutput::~VideoOutput()
{
    m_frameRequests->forget();
}

void VideoOutput::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (m_player)
        connect(m_player, &MediaPlayer::sessionChanged, this, &QQuickItem::update);
    update();
    emit playerChanged();
}

std::shared_ptr<MpvSession> VideoOutput::session() const
{
    return m_player ? m_player->session() : nullptr;
}

QQuickFramebufferObject::Renderer *VideoOutput::createRenderer() const
{
    return new VideoRenderer;
}

// The engine fills every pixel of the texture (black around the picture), so it is drawn as
// opaque: a software renderer otherwise blends the whole picture into the window every frame.
// Only the material for full opacity changes; the item faded with its page still blends.
QSGNode *VideoOutput::updatePaintNode(QSGNode *node, UpdatePaintNodeData *data)
{
    node = QQuickFramebufferObject::updatePaintNode(node, data);
    if (node && node->type() == QSGNode::GeometryNodeType) {
        if (QSGMaterial *material = static_cast<QSGGeometryNode *>(node)->opaqueMaterial())
            material->setFlag(QSGMaterial::Blending, false);
    }
    return node;
}
