#pragma once

#include "core/media/engine/mpv_engine_interface.h"

#include <memory>
#include <mutex>

struct mpv_render_context;
class MpvHandleOwner;

// The engine's OpenGL render context for one session. It keeps the handle alive until the
// context has been freed.
class MpvGlRenderer final : public MpvFrameRenderer
{
public:
    static std::unique_ptr<MpvGlRenderer> create(std::shared_ptr<MpvHandleOwner> handle,
                                                 MpvSession::ProcAddressResolver resolver,
                                                 std::function<void()> update);
    ~MpvGlRenderer() override;

    bool hasNewPicture() override;
    void render(int framebuffer, int width, int height, bool flipY, bool waitForFrameTime) override;

private:
    MpvGlRenderer() = default;
    static void *resolve(void *context, const char *name);
    static void onUpdate(void *context);

    // Declared first, so that it is released last.
    std::shared_ptr<MpvHandleOwner> m_handle;
    MpvSession::ProcAddressResolver m_resolver;
    std::mutex m_updateMutex;
    std::function<void()> m_update;
    mpv_render_context *m_context = nullptr;
};
