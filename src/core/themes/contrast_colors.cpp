#include "core/themes/contrast_colors.h"

#include "core/themes/colors.h"
#include "core/themes/colors_schema.h"
#include "core/themes/contrast.h"
#include "core/themes/themes_color.h"

#include <algorithm>
#include <array>

namespace {

// What the program draws its controls and rings on: the page, the surface, a card, and the
// fill of a text field (white on a light scheme, black on a dark one).
std::array<QColor, 4> surfacesOf(const AppColorScheme &scheme)
{
    return {scheme.background(), scheme.surface(), AppColors::cardColorOf(scheme),
            scheme.isDark() ? QColor::fromRgb(0, 0, 0) : QColor::fromRgb(255, 255, 255)};
}

// The colour as it shows on the page, for a primary that is not opaque.
QColor shown(const QColor &colour, const AppColorScheme &scheme)
{
    return Contrast::over(colour, scheme.background());
}

bool standsOutEverywhere(const QColor &colour, const AppColorScheme &scheme, double minimum)
{
    const auto surfaces = surfacesOf(scheme);
    return std::ranges::all_of(surfaces, [&](const QColor &surface) {
        return Contrast::ratio(shown(colour, scheme), surface) >= minimum;
    });
}

} // namespace

ContrastColors::ContrastColors(QObject *parent) : QObject(parent)
{
    connect(&AppThemes::instance(), &AppThemes::currentSchemeChanged, this,
            &ContrastColors::schemeChanged);
}

QColor ContrastColors::focusRingOf(const AppColorScheme &scheme)
{
    // The text colour, not the accent: rings are also drawn where the program does not choose
    // what lies behind (the sign-in card's frosted glass over its picture), and there an accent
    // of middle lightness stood 1.7:1 from the glass.
    return standsOutEverywhere(scheme.onSurface(), scheme, Contrast::graphic)
               ? scheme.onSurface()
               : Contrast::firstReadable(scheme.background(), {}, Contrast::graphic);
}

QColor ContrastColors::focusRingLineOf(const AppColorScheme &scheme)
{
    const QColor ring = focusRingOf(scheme);
    return Contrast::ratio(scheme.background(), ring) >= Contrast::ratio(scheme.onSurface(), ring)
               ? scheme.background()
               : scheme.onSurface();
}

QColor ContrastColors::accentGraphicOf(const AppColorScheme &scheme)
{
    for (const QColor &candidate : {scheme.primary(), scheme.onSurfaceVariant()}) {
        if (standsOutEverywhere(candidate, scheme, Contrast::graphic))
            return shown(candidate, scheme);
    }
    return scheme.onSurface();
}

QColor ContrastColors::onAccentGraphicOf(const AppColorScheme &scheme)
{
    return Contrast::firstReadable(accentGraphicOf(scheme),
                                   {scheme.onPrimary(), scheme.background(), scheme.onSurface()},
                                   Contrast::text);
}

QColor ContrastColors::accentTextOf(const AppColorScheme &scheme)
{
    return standsOutEverywhere(scheme.primary(), scheme, Contrast::text)
               ? shown(scheme.primary(), scheme)
               : scheme.onSurface();
}

QColor ContrastColors::accentUnderWhiteOf(const AppColorScheme &scheme)
{
    const QColor white = QColor::fromRgb(255, 255, 255);
    // The generated primary tone 40: surfaceTint on a light scheme, inversePrimary on a dark.
    for (const QColor &candidate :
         {scheme.primary(), scheme.surfaceTint(), scheme.inversePrimary()}) {
        if (Contrast::ratio(shown(candidate, scheme), white) >= Contrast::text)
            return shown(candidate, scheme);
    }
    return QColor::fromRgb(0, 0, 0);
}

QColor ContrastColors::focusRing() const
{
    return focusRingOf(AppColors::scheme());
}

QColor ContrastColors::focusRingLine() const
{
    return focusRingLineOf(AppColors::scheme());
}

QColor ContrastColors::accentGraphic() const
{
    return accentGraphicOf(AppColors::scheme());
}

QColor ContrastColors::onAccentGraphic() const
{
    return onAccentGraphicOf(AppColors::scheme());
}

QColor ContrastColors::accentText() const
{
    return accentTextOf(AppColors::scheme());
}

QColor ContrastColors::accentUnderWhite() const
{
    return accentUnderWhiteOf(AppColors::scheme());
}

double ContrastColors::ratio(const QColor &a, const QColor &b)
{
    return Contrast::ratio(a, b);
}

QColor ContrastColors::readableOn(const QColor &surface, const QColor &preferred, double minimum)
{
    return Contrast::firstReadable(surface, {preferred}, minimum);
}
