#pragma once

#include <memory>
#include <vector>

struct mpv_handle;

// The engine handle, shared by the session and its frame renderer: the render context must be
// freed before the handle is destroyed, or the engine aborts the process. The last owner to
// let go destroys the handle on a thread of its own, because the engine's shutdown waits for
// its threads (and for network reads) and must never hold up the UI or the render thread.
class MpvHandleOwner
{
public:
    static std::shared_ptr<MpvHandleOwner> create();
    ~MpvHandleOwner();

    MpvHandleOwner(const MpvHandleOwner &) = delete;
    MpvHandleOwner &operator=(const MpvHandleOwner &) = delete;

    mpv_handle *get() const { return m_handle; }
    // Kept until the engine has shut down: what the engine's callbacks still point at.
    void keepUntilShutdown(std::shared_ptr<void> state);

private:
    explicit MpvHandleOwner(mpv_handle *handle) : m_handle(handle) {}

    mpv_handle *m_handle;
    std::vector<std::shared_ptr<void>> m_keptUntilShutdown;
};
