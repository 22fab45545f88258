#include "app/download_wiring.h"

#include "core/config/app_config.h"
#include "core/utils/utils.h"
#include "data/sources/local/box/box.h"
#include "data/sources/local/downloads/offline_keys.h"
#include "data/sources/local/hive_helper.h"
#include "presentation/downloads/download_queue.h"

#include <QObject>

namespace {

// The student of the stored sign-in, for a start that cannot ask the back-end who it is. Not a
// secret: the downloads' folder is named by a digest of it and sealed under the student's key.
const QString studentKey = QStringLiteral("offlineStudent");

void rememberStudent(const QString &id)
{
    if (Box *box = HiveHelper::settingBox())
        box->put(studentKey, id);
}

} // namespace

void DownloadWiring::connectAll()
{
    if (!AppConfig::instance().offlineLessons) {
        DownloadQueue::removeEverything();
        const QString student = HiveHelper::readText(studentKey).value_or(QString());
        if (!student.isEmpty())
            OfflineKeys::remove(student);
        return;
    }
    const Utils *utils = Utils::instance();
    QObject::connect(utils, &Utils::currentUserChanged, utils, [] {
        const auto &user = Utils::instance()->currentUser();
        if (!user || !user->id || user->id->isEmpty())
            return;
        rememberStudent(*user->id);
        DownloadQueue::instance()->setStudent(*user->id);
    });
    QObject::connect(utils, &Utils::authTokenChanged, utils, [] {
        if (Utils::instance()->authToken().isEmpty()) {
            rememberStudent(QString());
            DownloadQueue::instance()->setStudent(QString());
            return;
        }
        if (!Utils::instance()->currentUser())
            DownloadQueue::instance()->setStudent(
                HiveHelper::readText(studentKey).value_or(QString()));
    });
}
