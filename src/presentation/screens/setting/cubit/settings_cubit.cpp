/*
 * Applies the brightness and the accent colour to AppThemes and Utils and saves them in the
 * settings box. getTheme() goes from the box to the application; the two change methods apply
 * first, then store, then emit. A colour change takes the current brightness from Utils, so
 * getTheme() has to run before it if a stored mode is to be kept.
 */
#include "presentation/screens/setting/cubit/settings_cubit.h"

#include "core/themes/themes_color.h"
#include "core/utils/utils.h"
#include "data/sources/local/box/box.h"
#include "data/sources/local/hive_helper.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcTheme, "quorvel.theme")

const QString isDarkKey = QStringLiteral("isDark");
const QString colorKey = QStringLiteral("color");

Brightness brightnessOf(bool isDark)
{
    return isDark ? Brightness::Dark : Brightness::Light;
}

Utils::AppMode appModeOf(bool isDark)
{
    return isDark ? Utils::AppMode::Dark : Utils::AppMode::Light;
}

// Started, not awaited: the box keeps the value in memory at once and writes it behind.
void store(const QString &key, const QVariant &value)
{
    Box *box = HiveHelper::settingBox();
    if (!box) {
        qCWarning(lcTheme) << "the settings box is not open;" << key << "is kept for this run only";
        return;
    }
    box->put(key, value);
}

} // namespace

SettingsCubit *SettingsCubit::instance()
{
    static auto *cubit = new SettingsCubit;
    return cubit;
}

SettingsCubit *SettingsCubit::create(QQmlEngine *, QJSEngine *)
{
    // A QML engine otherwise owns what create() returns and would delete it at its end, leaving
    // instance() with a dead pointer.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void SettingsCubit::getTheme()
{
    const bool isDark = HiveHelper::readBool(isDarkKey).value_or(true);
    QString color = HiveHelper::readText(colorKey).value_or(defaultColor);
    // An unreadable colour is replaced for this run only; the text in the box stays until the next
    // colour change.
    if (!AppThemes::parseSeed(color)) {
        qCWarning(lcTheme) << "the stored colour" << color << "is not hexadecimal; using"
                           << defaultColor;
        color = defaultColor;
    }
    AppThemes::instance().changeCustomScheme(color, brightnessOf(isDark));
    Utils::instance()->setAppMode(appModeOf(isDark));
    emitState(SettingsRefresh);
}

void SettingsCubit::changeBrightness(bool isDark)
{
    Utils::instance()->setAppMode(appModeOf(isDark));
    AppThemes::instance().changeBrightness(brightnessOf(isDark));
    // Only the mode is written, so the colour key stays absent if no colour was ever stored.
    store(isDarkKey, isDark);
    emitState(SettingsRefresh);
}

void SettingsCubit::changeTheme(const QString &hexText)
{
    const bool isDark = Utils::instance()->appMode() == Utils::AppMode::Dark;
    // This call also checks the text: when it refuses, nothing is stored and no state is emitted.
    if (!AppThemes::instance().changeCustomScheme(hexText, brightnessOf(isDark))) {
        qCWarning(lcTheme) << "ignoring the colour" << hexText << "- it is not hexadecimal";
        return;
    }
    // Written even when unchanged, so that the box always holds both choices after a change.
    store(isDarkKey, isDark);
    store(colorKey, hexText);
    emitState(SettingsRefresh);
}

void SettingsCubit::emitState(SettingsStates state)
{
    m_state = state;
    emit stateChanged();
}
