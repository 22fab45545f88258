#include "core/media/engine/media_engine.h"

#include "core/media/engine/mpv_engine_interface.h"
#include "core/media/engine/player_log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>
#include <QThread>

#include <atomic>
#include <clocale>

Q_LOGGING_CATEGORY(lcPlayer, "quorvel.player")

namespace {

const QString pluginFileName = QStringLiteral("libquorvel_mpv_engine.so");

// Beside the program in a build folder (and wherever the library paths lead), or in the
// installed library folder.
QStringList pluginCandidates()
{
    QStringList candidates;
    for (const QString &path : QCoreApplication::libraryPaths())
        candidates << path + QStringLiteral("/quorvel-media/") + pluginFileName;
    candidates << QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                      QStringLiteral(QUORVEL_MEDIA_ENGINE_DIR_FROM_BIN) + QLatin1Char('/') +
                      pluginFileName;
    return candidates;
}

QString installedPlugin()
{
    for (const QString &candidate : pluginCandidates()) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

std::atomic<bool> preloadStarted = false;
std::atomic<bool> preloadDone = false;

MpvEngine *loadEngine()
{
    if (const QString candidate = installedPlugin(); !candidate.isEmpty()) {
        // The loader is never unloaded: sessions and their threads live in the plugin.
        auto *loader = new QPluginLoader(candidate, qApp);
        if (auto *engine = qobject_cast<MpvEngine *>(loader->instance()))
            return engine;
        qCWarning(lcPlayer).noquote() << "the media engine could not be loaded; playback is "
                                         "unavailable:"
                                      << loader->errorString();
        return nullptr;
    }
    qCWarning(lcPlayer) << "the media engine is not installed; playback is unavailable";
    return nullptr;
}

} // namespace

void MediaEngine::initialise()
{
    // The engine refuses to create a player unless numbers are parsed with the C locale, and
    // the application object has just set every category from the environment.
    std::setlocale(LC_NUMERIC, "C");
}

MpvEngine *MediaEngine::engine()
{
    static MpvEngine *const loaded = loadEngine();
    return loaded;
}

void MediaEngine::preloadInBackground()
{
    if (preloadStarted.exchange(true))
        return;
    const QString candidate = installedPlugin();
    QThread *thread = QThread::create([candidate] {
        // Never unloaded, like the plugin loader's: the mapping is what the first player reuses.
        // A failure is left for engine() to report.
        if (!candidate.isEmpty())
            QLibrary(candidate).load();
        preloadDone = true;
    });
    thread->setObjectName(QStringLiteral("engine preload"));
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(QThread::LowPriority);
}

bool MediaEngine::preloaded()
{
    return preloadDone;
}

std::unique_ptr<MpvSession> MediaEngine::newSession()
{
    MpvEngine *loaded = engine();
    if (!loaded)
        return nullptr;
    std::unique_ptr<MpvSession> session = loaded->createSession();
    if (!session)
        qCWarning(lcPlayer) << "the media engine could not make a player";
    return session;
}
