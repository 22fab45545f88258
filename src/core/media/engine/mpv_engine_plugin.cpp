/*
 * Builds each session around a fresh engine handle of its own; when no handle can be made, there
 * is no session.
 */
#include "mpv_engine_plugin.h"

#include "alsa_messages.h"
#include "mpv_client_session.h"
#include "mpv_handle_owner.h"

MpvEnginePlugin::MpvEnginePlugin()
{
    routeAlsaMessages();
}

std::unique_ptr<MpvSession> MpvEnginePlugin::createSession()
{
    std::shared_ptr<MpvHandleOwner> handle = MpvHandleOwner::create();
    if (!handle)
        return nullptr;
    return std::make_unique<MpvClientSession>(std::move(handle));
}
