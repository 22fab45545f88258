// The appearance choices: what getTheme, changeBrightness and changeTheme apply, what they store
// in the settings box (a real box in the test's private documents folder), what they announce.

#include "core/themes/colors.h"
#include "core/themes/themes_color.h"
#include "core/utils/utils.h"
#include "data/sources/local/box/box.h"
#include "data/sources/local/hive_helper.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Asks for the scheme anew at each check, so a check made after a change sees the scheme then in
// force.
const AppColorScheme &current()
{
    return AppThemes::instance().currentScheme();
}

// Dereferences without a null check, so it may be used only once initTestCase has opened the box.
Box &box()
{
    return *HiveHelper::settingBox();
}

} // namespace

// The slots share one cubit, one box and one current scheme, and nothing is reset between them. Qt
// Test runs slots in the order of their declaration, so moving one changes the state the next
// begins with.
class SettingsCubitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // These two run on the empty box of a fresh installation, before anything is stored.
    void freshInstallationStartsDarkAndStoresNothing();
    // Relies on the slot before it having stored nothing, and is the first to fill the box.
    void changeThemeStoresBothKeysEvenWhenIsDarkWasAbsent();

    void storedChoicesAreApplied_data();
    void storedChoicesAreApplied();
    void brightnessChangesKeepTheAccent();
    void everyApplicationIsAnnouncedAlsoTwiceInARow();
    void colourThatIsNotHexadecimalIsRefused();
};

// Qt Test runs this first and skips the tests if it fails, so they can count on an open box. The
// size check makes sure that no earlier run left choices behind.
void SettingsCubitTest::initTestCase()
{
    // waitFor runs an event loop until the coroutine has finished, so the box is ready on the next
    // line.
    const HiveHelper::OpenResult opened = QCoro::waitFor(HiveHelper::init());
    QCOMPARE(opened.status, HiveHelper::OpenStatus::Opened);
    QCOMPARE(box().size(), 0);
    QCOMPARE(SettingsCubit::instance()->state(), SettingsCubit::SettingsInitial);
}

void SettingsCubitTest::freshInstallationStartsDarkAndStoresNothing()
{
    SettingsCubit::instance()->getTheme();

    QCOMPARE(SettingsCubit::instance()->state(), SettingsCubit::SettingsRefresh);
    QCOMPARE(current().brightness(), Brightness::Dark);
    QCOMPARE(current().primary().rgba(), 0xff907955u);
    QCOMPARE(Utils::instance()->appMode(), Utils::AppMode::Dark);
    // The defaults are applied but not written: a stored default could not be told from a choice
    // of the user.
    QCOMPARE(box().size(), 0);
}

void SettingsCubitTest::changeThemeStoresBothKeysEvenWhenIsDarkWasAbsent()
{
    QVERIFY(!box().get("isDark").isValid());
    SettingsCubit::instance()->changeTheme("ffb99250");

    // Dark was in force without being stored; choosing a colour writes it down along with the
    // colour.
    QCOMPARE(box().get("isDark"), QVariant(true));
    QCOMPARE(box().get("color"), QVariant(QStringLiteral("ffb99250")));
    QCOMPARE(current().primary().rgba(), 0xffb99250u);
    QCOMPARE(current().brightness(), Brightness::Dark);
}

// Colours are hexadecimal with alpha first. Each row stores a pair directly and names the scheme
// that must result, with the warning where a value is unusable.
void SettingsCubitTest::storedChoicesAreApplied_data()
{
    QTest::addColumn<QVariant>("storedIsDark");
    QTest::addColumn<QString>("storedColor");
    QTest::addColumn<Brightness>("brightness");
    QTest::addColumn<QRgb>("primary");
    QTest::addColumn<QString>("warning"); // a pattern of the expected log line, or empty

    QTest::newRow("light with the picker's default colour")
        << QVariant(false) << "ffb99250" << Brightness::Light << QRgb(0xffb99250) << "";
    QTest::newRow("upper-case digits")
        << QVariant(false) << "FF0D4ADB" << Brightness::Light << QRgb(0xff0d4adb) << "";
    // Missing leading digits count as zero: 907955 is read as 0x00907955, and no opaque alpha is
    // filled in.
    QTest::newRow("six digits: alpha 0")
        << QVariant(true) << "907955" << Brightness::Dark << QRgb(0x00907955) << "";
    QTest::newRow("damaged colour falls back")
        << QVariant(true) << "not a colour" << Brightness::Dark << QRgb(0xff907955)
        << "not a colour.*not hexadecimal.*ff907955";
    // The text "false" is not converted to a boolean; the default, dark, applies. The valid colour
    // beside it is still used, so the two keys are judged separately.
    QTest::newRow("isDark of the wrong kind reads as absent")
        << QVariant(QStringLiteral("false")) << "ff6750a4" << Brightness::Dark << QRgb(0xff6750a4)
        << "ignoring the stored.*isDark";
}

void SettingsCubitTest::storedChoicesAreApplied()
{
    QFETCH(QVariant, storedIsDark);
    QFETCH(QString, storedColor);
    QFETCH(Brightness, brightness);
    QFETCH(QRgb, primary);
    QFETCH(QString, warning);

    // Writes past the cubit, which is how values it would refuse get into the box.
    QVERIFY(box().put("isDark", storedIsDark));
    QVERIFY(box().put("color", storedColor));
    // Has to be registered before getTheme() logs. It is also a check: Qt Test fails the row if
    // the announced message never comes.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

    SettingsCubit::instance()->getTheme();

    QCOMPARE(current().brightness(), brightness);
    QCOMPARE(current().primary().rgba(), primary);
    // Compares a second colour of the scheme, so that a new primary on top of an old scheme would
    // be noticed.
    QCOMPARE(current().surface(), AppColorScheme::fromColor(primary, brightness).surface());
    QCOMPARE(Utils::instance()->appMode(),
             brightness == Brightness::Dark ? Utils::AppMode::Dark : Utils::AppMode::Light);
    // Reading never rewrites what is stored, not even a damaged value.
    QCOMPARE(box().get("isDark"), storedIsDark);
    QCOMPARE(box().get("color"), QVariant(storedColor));
}

// Brightness and accent are changed in turn, and each change must carry the other value over into
// the scheme and the box.
void SettingsCubitTest::brightnessChangesKeepTheAccent()
{
    SettingsCubit &cubit = *SettingsCubit::instance();
    cubit.changeTheme("ff3a9c7d");

    cubit.changeBrightness(false);
    QCOMPARE(current().brightness(), Brightness::Light);
    QCOMPARE(current().primary().rgba(), 0xff3a9c7du);
    QCOMPARE(Utils::instance()->appMode(), Utils::AppMode::Light);
    QCOMPARE(box().get("isDark"), QVariant(false));

    // A colour chosen in light mode stores the light choice with it.
    cubit.changeTheme("ff516f0a");
    QCOMPARE(box().get("isDark"), QVariant(false));
    QCOMPARE(current().brightness(), Brightness::Light);

    cubit.changeBrightness(true);
    // The reference is built from the light-mode accent in dark: the switch must derive the whole
    // scheme again, not just swap a flag.
    const AppColorScheme expected = AppColorScheme::fromColor(0xff516f0a, Brightness::Dark);
    QCOMPARE(current().primary().rgba(), 0xff516f0au);
    QCOMPARE(current().primaryContainer(), expected.primaryContainer());
    QCOMPARE(current().background(), expected.background());
    QCOMPARE(box().get("isDark"), QVariant(true));
    QCOMPARE(box().get("color"), QVariant(QStringLiteral("ff516f0a")));
}

// Repeating a value is not filtered out. Five calls, two pairs of them identical, must give five
// signals from the cubit and five from AppColors, all without waiting on an event loop.
void SettingsCubitTest::everyApplicationIsAnnouncedAlsoTwiceInARow()
{
    SettingsCubit &cubit = *SettingsCubit::instance();
    AppColors colors;
    QSignalSpy states(&cubit, &SettingsCubit::stateChanged);
    QSignalSpy schemes(&colors, &AppColors::schemeChanged);

    cubit.changeBrightness(true);
    cubit.changeBrightness(true);
    cubit.changeTheme("ff516f0a");
    cubit.changeTheme("ff516f0a");
    cubit.getTheme();

    QCOMPARE(states.count(), 5);
    QCOMPARE(schemes.count(), 5);
    QCOMPARE(cubit.state(), SettingsCubit::SettingsRefresh);
}

// A bad colour is treated differently here than when it is read from the box: no fallback is
// applied, and the previous accent stays in force and stored.
void SettingsCubitTest::colourThatIsNotHexadecimalIsRefused()
{
    SettingsCubit &cubit = *SettingsCubit::instance();
    // Sets a known accent before the spy exists, so this announcement is not counted.
    cubit.changeTheme("ff516f0a");
    QSignalSpy states(&cubit, &SettingsCubit::stateChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ignoring the colour.*#12"));

    cubit.changeTheme("#12");

    QCOMPARE(states.count(), 0);
    QCOMPARE(current().primary().rgba(), 0xff516f0au);
    QCOMPARE(box().get("color"), QVariant(QStringLiteral("ff516f0a")));
}

QUORVEL_TEST_MAIN(SettingsCubitTest)
#include "tst_settings_cubit.moc"
