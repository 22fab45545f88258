/*
 * Draws one session's pictures through libmpv's OpenGL render API. create() builds the render
 * context; from then on the engine announces work through onUpdate(), the owner asks
 * hasNewPicture() and then calls render(). The engine holds the renderer's raw address for its
 * callbacks, so the destructor detaches them before it frees the context.
 */
#include "mpv_gl_renderer.h"

#include "mpv_handle_owner.h"

#include <mpv/render_gl.h>

#include <array>

std::unique_ptr<MpvGlRenderer> MpvGlRenderer::create(std::shared_ptr<MpvHandleOwner> handle,
                                                     MpvSession::ProcAddressResolver resolver,
                                                     std::function<void()> update)
{
    std::unique_ptr<MpvGlRenderer> renderer(new MpvGlRenderer);
    // The members are filled before the context is made, because the engine calls resolve() on
    // this object while creating it.
    renderer->m_handle = std::move(handle);
    renderer->m_resolver = std::move(resolver);
    renderer->m_update = std::move(update);

    mpv_opengl_init_params glInit{&MpvGlRenderer::resolve, renderer.get()};
    // The engine only reads the name; its parameter list is not const.
    std::array<mpv_render_param, 3> params{
        {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
         {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
         {MPV_RENDER_PARAM_INVALID, nullptr}}};
    // On failure m_context is still null, so the destructor that runs on return has no context to
    // free.
    if (mpv_render_context_create(&renderer->m_context, renderer->m_handle->get(), params.data()) <
        0)
        return nullptr;
    mpv_render_context_set_update_callback(renderer->m_context, &MpvGlRenderer::onUpdate,
                                           renderer.get());
    return renderer;
}

MpvGlRenderer::~MpvGlRenderer()
{
    {
        // Waits for an update in progress and turns later ones into no-ops. The inner scope
        // releases the mutex before the engine is called, so an onUpdate() waiting for it cannot
        // hold up the calls below.
        const std::scoped_lock lock(m_updateMutex);
        m_update = {};
    }
    if (m_context) {
        mpv_render_context_set_update_callback(m_context, nullptr, nullptr);
        mpv_render_context_free(m_context);
    }
}

void *MpvGlRenderer::resolve(void *context, const char *name)
{
    return static_cast<MpvGlRenderer *>(context)->m_resolver(name);
}

void MpvGlRenderer::onUpdate(void *context)
{
    auto *renderer = static_cast<MpvGlRenderer *>(context);
    const std::scoped_lock lock(renderer->m_updateMutex);
    if (renderer->m_update)
        renderer->m_update();
}

bool MpvGlRenderer::hasNewPicture()
{
    // The result is a set of flags, of which only the frame bit means that there is something to
    // draw.
    return (mpv_render_context_update(m_context) & MPV_RENDER_UPDATE_FRAME) != 0;
}

void MpvGlRenderer::render(int framebuffer, int width, int height, bool flipY,
                           bool waitForFrameTime)
{
    // The last field, 0, leaves the framebuffer's internal format unspecified. The parameters
    // below point at these locals, which must live until the render call returns.
    mpv_opengl_fbo fbo{framebuffer, width, height, 0};
    int flip = flipY ? 1 : 0;
    int block = waitForFrameTime ? 1 : 0;
    std::array<mpv_render_param, 4> params{{{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                            {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                            {MPV_RENDER_PARAM_INVALID, nullptr}}};
    mpv_render_context_render(m_context, params.data());
}
