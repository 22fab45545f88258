#pragma once

#include "core/media/engine/mpv_engine_interface.h"

#include <atomic>
#include <memory>
#include <mutex>

class MpvHandleOwner;

// One engine instance. Every call is the client API's thread-safe counterpart; the wakeup is
// guarded so that none reaches an owner that has cleared it.
class MpvClientSession final : public MpvSession
{
public:
    explicit MpvClientSession(std::shared_ptr<MpvHandleOwner> handle);
    ~MpvClientSession() override;

    bool setOption(const QString &name, const QString &value) override;
    bool initialize() override;
    bool observe(const QString &name) override;
    bool command(quint64 requestId, const QStringList &arguments) override;
    bool setProperty(quint64 requestId, const QString &name, const QVariant &value) override;
    std::optional<MpvEvent> nextEvent() override;
    void setWakeup(std::function<void()> wakeup) override;
    bool addByteProtocol(const QString &protocol, MpvByteSourceOpener open) override;
    std::unique_ptr<MpvFrameRenderer> createRenderer(ProcAddressResolver resolver,
                                                     std::function<void()> update) override;

private:
    static void onWakeup(void *context);

    std::shared_ptr<MpvHandleOwner> m_handle;
    std::mutex m_wakeupMutex;
    std::function<void()> m_wakeup;
    std::atomic_bool m_rendererReady{false};
};
