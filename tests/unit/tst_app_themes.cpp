// The one current scheme (AppThemes) and its view-facing side (AppColors).

#include "core/themes/colors.h"
#include "core/themes/themes_color.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

// Needed for the "seed" column, where an empty optional stands for text that must be refused.
Q_DECLARE_METATYPE(std::optional<QRgb>)

namespace {

// Takes a snapshot of the roles by property name, so that two whole palettes can be compared in
// one step. An unknown name would give an invalid QVariant here rather than a failure;
// everyRoleNameIsAColourProperty() is what catches that.
QVariantMap rolesOf(const AppColors &colors)
{
    QVariantMap roles;
    for (const QString &name : AppColors::roleNames())
        roles.insert(name, colors.property(name.toLatin1().constData()));
    return roles;
}

} // namespace

// The tests share the scheme held by AppThemes::instance(), and Qt Test runs the slots in the
// order they are declared. What one test sets is still there for the next, so a test that needs a
// certain scheme sets it first.
class AppThemesTest : public QObject
{
    Q_OBJECT

private slots:
    // First: it looks at the scheme before anything replaced it.
    void startsWithTheLightSchemeOfTheFirstSeed();
    void parsesSeedText_data();
    void parsesSeedText();
    void brightnessChangesKeepTheAccent();
    void textThatIsNotHexadecimalChangesNothing();
    void colorsNotifyOnEverySchemeChange();
    void everyRoleNameIsAColourProperty();
};

void AppThemesTest::startsWithTheLightSchemeOfTheFirstSeed()
{
    const AppColorScheme &scheme = AppThemes::instance().currentScheme();
    QCOMPARE(scheme.brightness(), Brightness::Light);
    QCOMPARE(scheme.primary().rgba(), 0xff0d4adbu);
}

void AppThemesTest::parsesSeedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<QRgb>>("seed");
    QTest::newRow("eight digits") << "ff907955" << std::optional<QRgb>(0xff907955);
    QTest::newRow("upper case") << "FFB99250" << std::optional<QRgb>(0xffb99250);
    // Missing leading digits count as zero, so the alpha byte is not filled in as ff.
    QTest::newRow("six digits keep alpha 0") << "907955" << std::optional<QRgb>(0x00907955);
    // Nine digits make 0x1ffb99250, which needs 33 bits; the leading 1 is dropped and ffb99250
    // remains.
    QTest::newRow("longer: low 32 bits") << "1ffb99250" << std::optional<QRgb>(0xffb99250);
    // Empty text gives no seed at all, which is different from a seed of value 0.
    QTest::newRow("empty") << "" << std::optional<QRgb>();
    QTest::newRow("not hex") << "ff90795g" << std::optional<QRgb>();
    QTest::newRow("prefix") << "0xff907955" << std::optional<QRgb>();
    QTest::newRow("space") << " ff907955" << std::optional<QRgb>();
    // These are digits in Unicode, and QChar::isDigit() accepts them, but only ASCII hexadecimal
    // digits may count.
    QTest::newRow("arabic-indic digits")
        << QString::fromUtf8("\u0663\u0664") << std::optional<QRgb>();
}

void AppThemesTest::parsesSeedText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<QRgb>, seed);
    QCOMPARE(AppThemes::parseSeed(text), seed);
}

// Goes from dark to light and back with one seed, to show that the seed outlives a change of
// brightness.
void AppThemesTest::brightnessChangesKeepTheAccent()
{
    AppThemes &themes = AppThemes::instance();
    AppColors colors;
    QVERIFY(themes.changeCustomScheme("ffb99250", Brightness::Dark));
    const QVariantMap dark = rolesOf(colors);

    themes.changeBrightness(Brightness::Light);
    QCOMPARE(themes.currentScheme().brightness(), Brightness::Light);
    QCOMPARE(themes.currentScheme().primary().rgba(), 0xffb99250u);
    // Comparing with a scheme built afresh from the seed shows that the colours were really remade
    // for light, not just the brightness value switched.
    QCOMPARE(themes.currentScheme().background().rgba(),
             AppColorScheme::fromColor(0xffb99250, Brightness::Light).background().rgba());

    themes.changeBrightness(Brightness::Dark);
    // The round trip must restore the listed roles exactly; a scheme derived from the previous
    // scheme's colours instead of the seed could drift.
    QCOMPARE(rolesOf(colors), dark);
}

void AppThemesTest::textThatIsNotHexadecimalChangesNothing()
{
    AppThemes &themes = AppThemes::instance();
    QVERIFY(themes.changeCustomScheme("ff0d4adb", Brightness::Light));
    // Created after the setup call, so that call's own signal is not counted.
    QSignalSpy changed(&themes, &AppThemes::currentSchemeChanged);
    // "damaged" starts with valid digits, d and a, but m is not one, so the text is refused as a
    // whole. The Dark passed with it must not take effect either, as the last check confirms.
    QVERIFY(!themes.changeCustomScheme("damaged", Brightness::Dark));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(themes.currentScheme().primary().rgba(), 0xff0d4adbu);
    QCOMPARE(themes.currentScheme().brightness(), Brightness::Light);
}

void AppThemesTest::colorsNotifyOnEverySchemeChange()
{
    AppColors colors;
    QSignalSpy changed(&colors, &AppColors::schemeChanged);
    AppThemes::instance().changeCustomScheme("ff6750a4", Brightness::Dark);
    // The same scheme again is still a change of scheme that bound views must hear of.
    AppThemes::instance().changeBrightness(Brightness::Dark);
    // Read without running an event loop, so both notifications must have arrived synchronously.
    QCOMPARE(changed.count(), 2);

    const AppColorScheme expected = AppColorScheme::fromColor(0xff6750a4, Brightness::Dark);
    QCOMPARE(colors.property("isDark").toBool(), true);
    QCOMPARE(colors.property("primary").value<QColor>(), expected.primary());
    QCOMPARE(colors.property("surface").value<QColor>(), expected.surface());
    QCOMPARE(colors.property("brightnessColor").value<QColor>(), QColor(Qt::white));
    QColor divider = expected.outline();
    // QColor stores 16 bits per channel and compares them exactly: an alpha given as 128 of 255
    // would not equal this 0.5.
    divider.setAlphaF(0.5);
    QCOMPARE(colors.property("dividerColor").value<QColor>(), divider);

    // A raised card is lifted towards onSurface in the dark, by about 5 %.
    const QColor card = colors.property("cardColor").value<QColor>();
    const auto sum = [](const QColor &c) { return c.red() + c.green() + c.blue(); };
    // The share of the way from surface to onSurface that the card has moved, over the summed
    // channels. With sums of 60 for surface, 690 for onSurface and 92 for the card, it is 32 /
    // 630, about 0.051. The cast to double keeps the division from truncating to 0.
    const double lifted = double(sum(card) - sum(expected.surface())) /
                          (sum(expected.onSurface()) - sum(expected.surface()));
    // The window leaves room for channels being rounded to whole steps.
    QVERIFY2(lifted > 0.04 && lifted < 0.065, qPrintable(QString::number(lifted)));

    // In light the card is not lifted and equals the plain surface.
    AppThemes::instance().changeBrightness(Brightness::Light);
    QCOMPARE(colors.property("isDark").toBool(), false);
    QCOMPARE(colors.property("brightnessColor").value<QColor>(), QColor(Qt::black));
    QCOMPARE(colors.property("cardColor").value<QColor>(),
             AppColorScheme::fromColor(0xff6750a4, Brightness::Light).surface());
}

void AppThemesTest::everyRoleNameIsAColourProperty()
{
    AppColors colors;
    const QStringList names = AppColors::roleNames();
    // Pins the size of the list, since a role missing from it would be skipped silently by the
    // loop below and by rolesOf(). Adding or removing a role means changing this number.
    QCOMPARE(names.size(), 30);
    for (const QString &name : names) {
        const QVariant value = colors.property(name.toLatin1().constData());
        // A name without a property gives an invalid QVariant, whose type is not QColor, so it
        // fails here with the name printed.
        QVERIFY2(value.metaType() == QMetaType::fromType<QColor>(), qPrintable(name));
    }
}

QTEST_GUILESS_MAIN(AppThemesTest)
#include "tst_app_themes.moc"
