// The accent-colour dialog's two buttons and its picker, against the real appearance holder and
// a real settings box in the test's private documents folder.

#include "core/themes/colors.h"
#include "core/themes/themes_color.h"
#include "data/sources/local/box/box.h"
#include "data/sources/local/hive_helper.h"
#include "presentation/screens/setting/color_picker/color_picker_controller.h"
#include "presentation/screens/setting/color_picker/hsv_color_picker.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "test_environment.h"

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

namespace {

QRgb primary()
{
    return AppThemes::instance().currentScheme().primary().rgba();
}

// Reads the box directly instead of asking the cubit, so a test sees what was written and not just
// what is in force.
QVariant stored(const QString &key)
{
    return HiveHelper::settingBox()->get(key);
}

} // namespace

// The accent and the box are shared by the whole process and carry over from one test and row to
// the next. A test that depends on the accent before it therefore sets it first.
class TestColorPickerController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The later tests use the box directly, so it must be open by then. A failure here ends
        // initTestCase early, and Qt Test then runs none of the other slots.
        const HiveHelper::OpenResult opened = QCoro::waitFor(HiveHelper::init());
        QCOMPARE(opened.status, HiveHelper::OpenStatus::Opened);
        SettingsCubit::instance()->getTheme();
    }

    void startsFromTheAccentInForce()
    {
        SettingsCubit::instance()->changeTheme(QStringLiteral("ff336699"));
        // The controller is created after the theme change because the test is about the colour it
        // starts with.
        ColorPickerController controller;
        QCOMPARE(controller.pickedColor().rgba(), QRgb(0xFF336699));
    }

    void theDefaultColourIsStoredAndTheDialogStaysOpen_data()
    {
        QTest::addColumn<QString>("accentBefore");
        QTest::newRow("another accent in force") << QStringLiteral("ff0d4adb");
        // Even when the accent does not change, pressing the button must write the default to the
        // box.
        QTest::newRow("the default already in force") << QStringLiteral("ffb99250");
    }
    void theDefaultColourIsStoredAndTheDialogStaysOpen()
    {
        QFETCH(QString, accentBefore);
        SettingsCubit::instance()->changeTheme(accentBefore);
        // The box holds something else, so that only a new write can put the default there.
        HiveHelper::settingBox()->put(QStringLiteral("color"), QStringLiteral("ff112233"));
        ColorPickerController controller;
        // The spies are created after changeTheme, so the refreshes they count come from the
        // button alone.
        QSignalSpy refreshes(SettingsCubit::instance(), &SettingsCubit::stateChanged);
        QSignalSpy closes(&controller, &ColorPickerController::closeRequested);

        controller.useDefaultColor();

        QCOMPARE(stored(QStringLiteral("color")), QVariant(QStringLiteral("ffb99250")));
        QCOMPARE(primary(), QRgb(0xFFB99250));
        QCOMPARE(controller.pickedColor().rgba(), QRgb(0xFFB99250));
        QCOMPARE(refreshes.size(), 1);
        QCOMPARE(closes.size(), 0);

        // A second press changes no colour and still refreshes once more; the spy adds up, hence
        // 2.
        controller.useDefaultColor();
        QCOMPARE(refreshes.size(), 2);
        QCOMPARE(closes.size(), 0);
    }

    void choosingStoresLowercaseEightDigitArgb_data()
    {
        QTest::addColumn<QColor>("picked");
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << QColor(0xAB, 0xCD, 0xEF) << QStringLiteral("ffabcdef");
        // Every channel takes two digits: 0, 0 and 1 become 000001 after the ff, not a shortened
        // number.
        QTest::newRow("leading zeros in red")
            << QColor(0x00, 0x00, 0x01) << QStringLiteral("ff000001");
        QTest::newRow("black") << QColor(Qt::black) << QStringLiteral("ff000000");
        QTest::newRow("white") << QColor(Qt::white) << QStringLiteral("ffffffff");
        // The alpha of 00 is replaced by ff and the other channels stay: 00907955 is stored as
        // ff907955.
        QTest::newRow("a transparent colour becomes opaque")
            << QColor::fromRgba(0x00907955) << QStringLiteral("ff907955");
    }
    void choosingStoresLowercaseEightDigitArgb()
    {
        QFETCH(QColor, picked);
        QFETCH(QString, text);
        ColorPickerController controller;
        QSignalSpy closes(&controller, &ColorPickerController::closeRequested);
        controller.setPickedColor(picked);

        controller.choose();

        QCOMPARE(stored(QStringLiteral("color")), QVariant(text));
        // QString::number gives lowercase hex without leading zeros, so the texts match only if
        // the accent in force is opaque; with alpha 00 it would give 907955.
        QCOMPARE(QString::number(primary(), 16), text);
        // Choosing asks the dialog to close, while the default button leaves it open.
        QCOMPARE(closes.size(), 1);
    }

    void movingThePickerChangesNothingOutsideTheDialog()
    {
        SettingsCubit::instance()->changeTheme(QStringLiteral("ff907955"));
        HiveHelper::flush();
        const QRgb accent = primary();
        ColorPickerController controller;
        HsvColorPicker picker;
        // The picker gets its start colour before the connection is made, so only the moves below
        // can reach the controller.
        picker.setColor(controller.pickedColor());
        connect(&picker, &HsvColorPicker::moved, &controller,
                [&] { controller.setPickedColor(picker.color()); });
        QSignalSpy refreshes(SettingsCubit::instance(), &SettingsCubit::stateChanged);
        QSignalSpy schemeChanges(&AppThemes::instance(), &AppThemes::currentSchemeChanged);

        picker.pickOnHueTrack(200, 300);
        picker.pickInArea(40, 260, 300);

        // This shows that the moves did arrive at the controller. Without it the checks below
        // would also pass if the picker had done nothing.
        QVERIFY(controller.pickedColor().rgba() != accent);
        QCOMPARE(primary(), accent);
        QCOMPARE(stored(QStringLiteral("color")), QVariant(QStringLiteral("ff907955")));
        // No refresh and no scheme change may be sent at all; comparing the end colours alone
        // would miss a change that was set and taken back.
        QCOMPARE(refreshes.size(), 0);
        QCOMPARE(schemeChanges.size(), 0);
    }
};

QUORVEL_TEST_MAIN(TestColorPickerController)
#include "tst_color_picker_controller.moc"
