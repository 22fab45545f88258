/*
 * Owns an engine handle and moves its destruction off the thread that lets go of it last. The
 * destructor passes the handle, with the state its callbacks use, to a process-wide
 * ShutdownThreads, which runs one thread per handle and joins those left when the program ends.
 */
#include "mpv_handle_owner.h"

#include <mpv/client.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Shutdowns still running when the program ends are waited for, so that no engine thread
// outlives the process's own teardown.
class ShutdownThreads
{
public:
    ~ShutdownThreads()
    {
        const std::scoped_lock lock(m_mutex);
        for (Shutdown &shutdown : m_running)
            shutdown.thread.join();
    }

    void start(mpv_handle *handle, std::vector<std::shared_ptr<void>> kept)
    {
        const std::scoped_lock lock(m_mutex);
        // Finished threads are joined here, so the list does not grow with each handle; a joinable
        // std::thread must not be destroyed. Those still running are left alone, so the caller
        // does not wait for them.
        std::erase_if(m_running, [](Shutdown &shutdown) {
            if (!shutdown.done->load())
                return false;
            shutdown.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic_bool>(false);
        m_running.push_back({std::thread([handle, done, kept = std::move(kept)]() mutable {
                                 // The order matters: callbacks may use the kept state until the
                                 // engine is gone, and `done` comes last, so that a join after it
                                 // has next to nothing to wait for.
                                 mpv_terminate_destroy(handle);
                                 kept.clear();
                                 done->store(true);
                             }),
                             done});
    }

private:
    struct Shutdown
    {
        std::thread thread;
        std::shared_ptr<std::atomic_bool> done;
    };

    std::mutex m_mutex;
    std::vector<Shutdown> m_running;
};

ShutdownThreads &shutdownThreads()
{
    static ShutdownThreads threads;
    return threads;
}

} // namespace

std::shared_ptr<MpvHandleOwner> MpvHandleOwner::create()
{
    mpv_handle *handle = mpv_create();
    if (!handle)
        return nullptr;
    return std::shared_ptr<MpvHandleOwner>(new MpvHandleOwner(handle));
}

MpvHandleOwner::~MpvHandleOwner()
{
    shutdownThreads().start(m_handle, std::move(m_keptUntilShutdown));
}

void MpvHandleOwner::keepUntilShutdown(std::shared_ptr<void> state)
{
    m_keptUntilShutdown.push_back(std::move(state));
}
