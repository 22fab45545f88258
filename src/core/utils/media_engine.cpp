#include "core/utils/media_engine.h"

#include <QLibrary>
#include <QLoggingCategory>

#include <clocale>
#include <optional>

Q_LOGGING_CATEGORY(lcMediaEngine, "quorvel.player")

namespace {

std::optional<MediaEngine::Api> loaded;
bool attempted = false;

template <typename Function> bool resolve(QLibrary &library, const char *symbol, Function &target)
{
    target = reinterpret_cast<Function>(library.resolve(symbol));
    return target != nullptr;
}

std::optional<MediaEngine::Api> loadLibrary()
{
    // The client API's major version is the library's: the header and the file must agree.
    QLibrary library(QStringLiteral("mpv"), MPV_CLIENT_API_VERSION >> 16);
    if (!library.load()) {
        qCWarning(lcMediaEngine).noquote()
            << "the media engine could not be loaded; playback is unavailable:"
            << library.errorString();
        return std::nullopt;
    }
    MediaEngine::Api api;
    if (!resolve(library, "mpv_create", api.create) ||
        !resolve(library, "mpv_destroy", api.destroy)) {
        qCWarning(lcMediaEngine)
            << "the media engine lacks an entry point; playback is unavailable";
        return std::nullopt;
    }
    mpv_handle *handle = api.create();
    if (!handle) {
        qCWarning(lcMediaEngine)
            << "the media engine could not create a player; playback is unavailable";
        return std::nullopt;
    }
    api.destroy(handle);
    // The library stays loaded for the rest of the run; QLibrary's destructor does not unload.
    return api;
}

} // namespace

void MediaEngine::initialise()
{
    // The engine refuses to create a player unless numbers are parsed with the C locale, and
    // the application object has just set every category from the environment.
    std::setlocale(LC_NUMERIC, "C");
}

bool MediaEngine::load()
{
    if (!attempted) {
        attempted = true;
        loaded = loadLibrary();
    }
    return loaded.has_value();
}

const MediaEngine::Api *MediaEngine::api()
{
    return loaded ? &*loaded : nullptr;
}
