/*
 * Runs the start-up steps in a fixed order as one coroutine and records each finished step, so the
 * list shows how far a start got. The update checker, media engine and log filters are set up
 * synchronously; the two local stores are then awaited in turn. Only the settings box can end the
 * sequence early, and its status becomes the outcome the caller acts on.
 */
#include "app/startup.h"
#include "app/startup_log.h"

#include "core/config/app_config.h"
#include "core/media/engine/media_engine.h"
#include "core/update/update_checker.h"
#include "core/utils/utils.h"
#include "data/sources/local/cache_helper.h"
#include "data/sources/local/hive_helper.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <chrono>

Q_LOGGING_CATEGORY(lcStartup, "quorvel.startup")

using namespace std::chrono_literals;

void Startup::completed(const char *step)
{
    m_completed << QLatin1String(step);
    qCDebug(lcStartup) << "start-up step done:" << step;
}

QCoro::Task<Startup::Result> Startup::run()
{
    Q_ASSERT_X(qGuiApp, "Startup::run", "the UI binding must exist before anything else runs");
    completed("ui-binding");

    UpdateChecker *updates = UpdateChecker::instance();
    updates->setFeedUrl(AppConfig::instance().updateFeedUrl);
    updates->setRunningVersion(QVersionNumber::fromString(QStringLiteral(QUORVEL_VERSION)));
    completed("update-feed");
    // AppShell holds checks before calling run(), so this request waits for the release at the
    // first frame.
    updates->checkInBackground();
    completed("update-check");
    updates->setCheckInterval(3600s);
    completed("update-interval");

    MediaEngine::initialise();
    completed("media-engine");

    QLoggingCategory::setFilterRules(QStringLiteral("quorvel.l10n.debug=false\n"
                                                    "quorvel.l10n.info=false"));
    completed("localisation-logging-off");

    co_await CacheHelper::init();
    completed("preferences-store");

    const HiveHelper::OpenResult box = co_await HiveHelper::init();
    // An early return leaves "settings-box" and "version" out of the completed steps.
    // AlreadyRunning is kept apart from Failed because AppShell exits with 0 for the first and 1
    // for the second.
    if (box.status != HiveHelper::OpenStatus::Opened) {
        qCWarning(lcStartup) << "the settings box could not be opened:" << box.message;
        co_return Result{box.status == HiveHelper::OpenStatus::AlreadyRunning
                             ? Outcome::AlreadyRunning
                             : Outcome::Failed,
                         box.message};
    }
    completed("settings-box");

    Utils::getVerison();
    completed("version");
    co_return Result{};
}
