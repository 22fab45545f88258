// The roles a scheme was made without read as their defaults, following chains of defaults.

#include "core/themes/colors_schema.h"

#include <QTest>

#include <functional>

namespace {

using Accessor = std::function<QColor(const AppColorScheme &)>;

// Every required role a colour of its own, so that a default taken from the wrong role shows.
AppColorScheme requiredOnly()
{
    // Only the red channel differs, from 0x01 to 0x0a, so the colour in a failed comparison tells
    // which role was read: red 0x03 is secondary. The constructor's second argument is left out,
    // which leaves the optional roles unset.
    return AppColorScheme({
        .brightness = Brightness::Light,
        .primary = QColor(0x01, 0, 0),
        .onPrimary = QColor(0x02, 0, 0),
        .secondary = QColor(0x03, 0, 0),
        .onSecondary = QColor(0x04, 0, 0),
        .error = QColor(0x05, 0, 0),
        .onError = QColor(0x06, 0, 0),
        .background = QColor(0x07, 0, 0),
        .onBackground = QColor(0x08, 0, 0),
        .surface = QColor(0x09, 0, 0),
        .onSurface = QColor(0x0a, 0, 0),
    });
}

} // namespace

// Lets QTest carry an Accessor as a data column. The macro has to stand at global scope, so it
// follows the unnamed namespace.
Q_DECLARE_METATYPE(Accessor)

class AppColorSchemeTest : public QObject
{
    Q_OBJECT

private slots:
    void optionalRoleReadsItsDefault_data();
    void optionalRoleReadsItsDefault();
    void givenRoleOverridesTheChain();
};

void AppColorSchemeTest::optionalRoleReadsItsDefault_data()
{
    QTest::addColumn<Accessor>("role");
    QTest::addColumn<QColor>("expected");

    const AppColorScheme s = requiredOnly();
    const QColor black = QColor::fromRgba(0xff000000);
    QTest::newRow("primaryContainer") << Accessor(&AppColorScheme::primaryContainer) << s.primary();
    QTest::newRow("onPrimaryContainer")
        << Accessor(&AppColorScheme::onPrimaryContainer) << s.onPrimary();
    QTest::newRow("secondaryContainer")
        << Accessor(&AppColorScheme::secondaryContainer) << s.secondary();
    QTest::newRow("onSecondaryContainer")
        << Accessor(&AppColorScheme::onSecondaryContainer) << s.onSecondary();
    QTest::newRow("tertiary") << Accessor(&AppColorScheme::tertiary) << s.secondary();
    QTest::newRow("onTertiary") << Accessor(&AppColorScheme::onTertiary) << s.onSecondary();
    // Tertiary is unset here too, so the lookup passes through it and ends at secondary, red 0x03.
    QTest::newRow("tertiaryContainer")
        << Accessor(&AppColorScheme::tertiaryContainer) << s.secondary();
    QTest::newRow("onTertiaryContainer")
        << Accessor(&AppColorScheme::onTertiaryContainer) << s.onSecondary();
    QTest::newRow("errorContainer") << Accessor(&AppColorScheme::errorContainer) << s.error();
    QTest::newRow("onErrorContainer") << Accessor(&AppColorScheme::onErrorContainer) << s.onError();
    QTest::newRow("surfaceVariant") << Accessor(&AppColorScheme::surfaceVariant) << s.surface();
    QTest::newRow("onSurfaceVariant")
        << Accessor(&AppColorScheme::onSurfaceVariant) << s.onSurface();
    // The outlines end at onBackground (0x08), not at onSurface (0x0a); the distinct reds tell the
    // two apart.
    QTest::newRow("outline") << Accessor(&AppColorScheme::outline) << s.onBackground();
    QTest::newRow("outlineVariant")
        << Accessor(&AppColorScheme::outlineVariant) << s.onBackground();
    // Shadow and scrim have no required role behind them and read as a constant, fully opaque
    // black.
    QTest::newRow("shadow") << Accessor(&AppColorScheme::shadow) << black;
    QTest::newRow("scrim") << Accessor(&AppColorScheme::scrim) << black;
    // The inverse pair swaps the surface roles: inverseSurface reads onSurface (0x0a), while
    // onInverseSurface reads surface (0x09).
    QTest::newRow("inverseSurface") << Accessor(&AppColorScheme::inverseSurface) << s.onSurface();
    QTest::newRow("onInverseSurface") << Accessor(&AppColorScheme::onInverseSurface) << s.surface();
    QTest::newRow("inversePrimary") << Accessor(&AppColorScheme::inversePrimary) << s.onPrimary();
    QTest::newRow("surfaceTint") << Accessor(&AppColorScheme::surfaceTint) << s.primary();
}

void AppColorSchemeTest::optionalRoleReadsItsDefault()
{
    QFETCH(Accessor, role);
    QFETCH(QColor, expected);
    // The accessor runs on a newly built scheme, while the expected colour came from another one.
    // They can be compared because requiredOnly() gives the same colours on each call.
    QCOMPARE(role(requiredOnly()), expected);
}

void AppColorSchemeTest::givenRoleOverridesTheChain()
{
    const QColor tertiary(0x20, 0x30, 0x40);
    const AppColorScheme base = requiredOnly();
    // The required roles are passed by position, so their order must match the one in
    // requiredOnly(); two swapped colours would still compile. The second argument names tertiary
    // alone, leaving the other optional roles to their defaults.
    const AppColorScheme scheme({base.brightness(), base.primary(), base.onPrimary(),
                                 base.secondary(), base.onSecondary(), base.error(), base.onError(),
                                 base.background(), base.onBackground(), base.surface(),
                                 base.onSurface()},
                                {.tertiary = tertiary});
    QCOMPARE(scheme.tertiary(), tertiary);
    // The container follows the given tertiary, not the secondary behind it.
    QCOMPARE(scheme.tertiaryContainer(), tertiary);
    // The given tertiary does not leak into the colour drawn on its container: that one still ends
    // at onSecondary, red 0x04.
    QCOMPARE(scheme.onTertiaryContainer(), base.onSecondary());
}

QTEST_GUILESS_MAIN(AppColorSchemeTest)
#include "tst_app_color_scheme.moc"
