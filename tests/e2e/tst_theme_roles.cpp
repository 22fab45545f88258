// The themed root in a real window: a first launch starts dark with the default seed and writes
// nothing to the settings box; a change of accent and brightness reaches the Material style and
// every drawn role. Screenshots of a page showing every role are saved for both schemes.

#include "core/themes/colors.h"
#include "core/themes/themes_color.h"
#include "data/sources/local/box/box.h"
#include "data/sources/local/hive_helper.h"
#include "presentation/screens/setting/cubit/settings_cubit.h"
#include "test_environment.h"
#include "ui_fixture.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>

#include <memory>

namespace {

bool within1(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 &&
           qAbs(qBlue(a) - qBlue(b)) <= 1;
}

} // namespace

class ThemeRolesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstLaunchIsDarkWithTheDefaultSeedAndStoresNothing();
    void accentAndBrightnessReachEveryRole();

private:
    // Shows the role page over the root, waits for the themed transition to settle, checks the
    // drawn swatches against the scheme and saves a screenshot.
    void showRolesAndCompare(const QString &screenshotName);
    QColor materialColour(const char *name) const;

    UiFixture m_ui;
    std::unique_ptr<QQuickItem> m_page;
};

void ThemeRolesTest::initTestCase()
{
    QVERIFY(m_ui.start());
    m_ui.resize(1280, 800);

    QQmlComponent component(&m_ui.shell().engine(),
                            QUrl::fromLocalFile(qEnvironmentVariable("QUORVEL_SOURCE_DIR") +
                                                "/tests/e2e/ThemeRolesPage.qml"));
    m_page.reset(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(m_page, qPrintable(component.errorString()));
    m_page->setParentItem(m_ui.window()->contentItem());
    m_page->setZ(1000);
}

void ThemeRolesTest::firstLaunchIsDarkWithTheDefaultSeedAndStoresNothing()
{
    QCOMPARE(AppThemes::instance().currentScheme().brightness(), Brightness::Dark);
    QCOMPARE(AppThemes::instance().currentScheme().primary().rgba(), 0xff907955u);
    HiveHelper::flush();
    QCOMPARE(HiveHelper::settingBox()->size(), 0);

    QCOMPARE(QQmlProperty::read(m_ui.window(), "Material.theme", qmlContext(m_ui.window())).toInt(),
             1 /* Material.Dark */);
    showRolesAndCompare("theme-roles-dark-first-launch");
}

void ThemeRolesTest::accentAndBrightnessReachEveryRole()
{
    // What the settings screen does: the picker's default colour, then dark mode off.
    SettingsCubit::instance()->changeTheme("ffb99250");
    SettingsCubit::instance()->changeBrightness(false);

    QCOMPARE(AppThemes::instance().currentScheme().primary().rgba(), 0xffb99250u);
    QCOMPARE(QQmlProperty::read(m_ui.window(), "Material.theme", qmlContext(m_ui.window())).toInt(),
             0 /* Material.Light */);
    showRolesAndCompare("theme-roles-light-b99250");
}

void ThemeRolesTest::showRolesAndCompare(const QString &screenshotName)
{
    const AppColorScheme &scheme = AppThemes::instance().currentScheme();
    // Themed colours fade to the new scheme; wait for the fade instead of a fixed time.
    QTRY_COMPARE_WITH_TIMEOUT(materialColour("Material.background"), scheme.background(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(materialColour("Material.accent"), scheme.primary(), 3000);
    QCOMPARE(materialColour("Material.foreground"), scheme.onBackground());
    QQuickItem *bar = m_ui.find("themeRolesAppBar");
    QVERIFY(bar);
    auto *barBackground = bar->property("background").value<QQuickItem *>();
    QVERIFY(barBackground);
    QTRY_COMPARE_WITH_TIMEOUT(barBackground->property("color").value<QColor>(), scheme.background(),
                              3000);
    QVERIFY(m_ui.waitForFrame()); // one more frame with the final colours

    const QImage image = m_ui.window()->grabWindow();
    const qreal ratio = m_ui.window()->effectiveDevicePixelRatio();
    AppColors colors;
    for (const QString &role : AppColors::roleNames()) {
        QQuickItem *swatch = m_ui.find("swatch_" + role);
        QVERIFY2(swatch, qPrintable(role));
        const QColor expected = colors.property(role.toLatin1().constData()).value<QColor>();
        QCOMPARE(swatch->property("color").value<QColor>(), expected);
        if (expected.alpha() != 255)
            continue; // a see-through colour draws as what lies beneath
        const QPointF centre =
            swatch->mapToScene(QPointF(swatch->width() / 2, swatch->height() / 2)) * ratio;
        const QRgb drawn = image.pixel(centre.toPoint());
        QVERIFY2(within1(drawn, expected.rgb()),
                 qPrintable(QStringLiteral("%1 drawn as %2, expected %3")
                                .arg(role, QColor(drawn).name(), expected.name())));
    }
    qInfo().noquote() << "screenshot:" << m_ui.screenshot(screenshotName);
}

QColor ThemeRolesTest::materialColour(const char *name) const
{
    return QQmlProperty::read(m_ui.window(), QString::fromLatin1(name), qmlContext(m_ui.window()))
        .value<QColor>();
}

QUORVEL_TEST_MAIN(ThemeRolesTest)
#include "tst_theme_roles.moc"
