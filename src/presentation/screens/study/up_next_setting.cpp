/*
 * Reads and writes one yes-or-no choice in the settings box, caching nothing here; a change is
 * announced only after it is put, and without an open box it is dropped with a warning.
 */
#include "presentation/screens/study/up_next_setting.h"

#include "data/sources/local/box/box.h"
#include "data/sources/local/hive_helper.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcUpNext, "quorvel.upnext")

const QString key = QStringLiteral("upNext");

} // namespace

UpNextSetting *UpNextSetting::instance()
{
    static auto *setting = new UpNextSetting;
    return setting;
}

UpNextSetting *UpNextSetting::create(QQmlEngine *, QJSEngine *)
{
    // Otherwise the QML engine would own the process-wide instance and delete it on its own
    // teardown.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

bool UpNextSetting::on() const
{
    return HiveHelper::readBool(key).value_or(true);
}

void UpNextSetting::setOn(bool on)
{
    if (on == this->on())
        return;
    Box *box = HiveHelper::settingBox();
    if (!box) {
        qCWarning(lcUpNext) << "the settings box is not open; the choice is not kept";
        return;
    }
    box->put(key, on);
    emit onChanged();
}
