/*
 * Joins the signals of the API client, the user state and the settings notices to the actions they
 * call for, in a single pass with the downloads wired first. Each sender is also the context
 * object of its connection, so the slot runs in the sender's thread and the connection ends with
 * it.
 */
#include "app/layer_wiring.h"

#include "app/download_wiring.h"

#include "core/utils/alerts.h"
#include "core/utils/my_loading.h"
#include "core/utils/utils.h"
#include "data/sources/api/api_service.h"
#include "data/sources/local/cache_helper.h"
#include "data/sources/local/hive_helper.h"

#include <QObject>

#include <utility>

void LayerWiring::connectAll()
{
    static bool connected = false;
    // The flag is raised before any wiring, so a repeated call leaves here; otherwise each
    // connection would be doubled and one failed request would show two messages.
    if (std::exchange(connected, true))
        return;
    DownloadWiring::connectAll();

    const ApiService *api = ApiService::instance();
    QObject::connect(api, &ApiService::writeStarted, api, &MyLoading::show);
    QObject::connect(api, &ApiService::writeEnded, api, &MyLoading::dismis);
    QObject::connect(api, &ApiService::failureToShow, api, [](const QString &message) {
        Alerts::snack(Alerts::SnakState::failed, message);
    });
    QObject::connect(api, &ApiService::unauthorised, api, &Utils::removeToken);

    const Utils *utils = Utils::instance();
    QObject::connect(utils, &Utils::storedTokenRemovalNeeded, utils,
                     [] { CacheHelper::removeData(); });

    const HiveNotices *settings = HiveNotices::instance();
    QObject::connect(settings, &HiveNotices::choicesNotKept, settings, [] {
        Alerts::snack(Alerts::SnakState::failed,
                      QStringLiteral("Your settings cannot be written to disk: your choices are "
                                     "kept only until Quorvel closes."));
    });
}
