#include "core/utils/media_engine.h"

#include <QLoggingCategory>

#include <mpv/client.h>

Q_LOGGING_CATEGORY(lcMediaEngine, "quorvel.player")

namespace {
bool available = false;
}

bool MediaEngine::initialise()
{
    mpv_handle *handle = mpv_create();
    available = handle != nullptr;
    if (handle)
        mpv_destroy(handle);
    else
        qCWarning(lcMediaEngine) << "the media engine could not be created; playback is unavailable";
    return available;
}

bool MediaEngine::isAvailable()
{
    return available;
}
