/*
 * Keeps the engine's renderer and one texture, and decides when the engine must draw again. Two
 * flags drive this: one says a picture is waiting, the other that the texture matches the last one
 * drawn. Drawing either way uses up the waiting picture, but only texture() leaves the texture
 * current.
 */
#include "core/media/video/engine_picture.h"

#include "core/media/engine/mpv_engine_interface.h"
#include "core/media/video/picture_framebuffer.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>

EnginePicture::EnginePicture() = default;

EnginePicture::~EnginePicture() = default;

void EnginePicture::setSession(std::shared_ptr<MpvSession> session, std::function<void()> wake)
{
    if (session == m_session)
        return;
    // The renderer goes while its session is still held, since the next line may drop the last
    // reference to that session.
    m_frames.reset();
    m_session = std::move(session);
    m_wake = std::move(wake);
    m_newPicture = false;
    m_textureCurrent = false;
}

void EnginePicture::ensureRenderer()
{
    if (m_frames || !m_session)
        return;
    m_frames = m_session->createRenderer(
        [](const char *name) -> void * {
            const QOpenGLContext *context = QOpenGLContext::currentContext();
            return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
        },
        m_wake);
    m_textureCurrent = false;
}

void EnginePicture::askForNewPicture()
{
    ensureRenderer();
    // The flag is only raised here, so a picture reported once stays waiting until a draw takes
    // it, even if a later call finds none.
    if (m_frames && m_frames->hasNewPicture())
        m_newPicture = true;
}

// The engine takes OpenGL's defaults for granted, and the scene's draws before may have left a
// scissor, or a blend that scales every colour drawn by a text's colour. Only a new frame waits
// for its time; drawing the current one again never waits on the video.
void EnginePicture::drawStraight(unsigned framebuffer, const QSize &size)
{
    if (!m_frames)
        return;
    QQuickOpenGLUtils::resetOpenGLState();
    m_frames->render(int(framebuffer), size.width(), size.height(), true, m_newPicture);
    QQuickOpenGLUtils::resetOpenGLState();
    m_newPicture = false;
    m_textureCurrent = false;
}

const PictureFramebuffer &EnginePicture::texture(const QSize &size, bool *drew)
{
    *drew = false;
    if (!m_texture || m_texture->size() != size) {
        // The old texture is freed before the new one is made, so both never take memory at once.
        m_texture.reset();
        m_texture = std::make_unique<PictureFramebuffer>(size);
        m_textureCurrent = false;
    }
    // With a paused video, the first call at a size draws and later calls at that size return
    // here, with `drew` false.
    if (m_textureCurrent && !m_newPicture)
        return *m_texture;
    QQuickOpenGLUtils::resetOpenGLState();
    if (m_frames) {
        m_frames->render(int(m_texture->handle()), size.width(), size.height(), false,
                         m_newPicture);
        *drew = true;
    } else {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_texture->handle());
        // With no renderer the texture becomes opaque black, and is then marked current so that it
        // is cleared once, not every frame.
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
    QQuickOpenGLUtils::resetOpenGLState();
    m_newPicture = false;
    m_textureCurrent = true;
    return *m_texture;
}

void EnginePicture::releaseTexture()
{
    m_texture.reset();
    m_textureCurrent = false;
}
