/*
 * Passes the current scheme of AppThemes on to the views and works out the few colours a scheme
 * does not hold itself. The constructor ties the two together by relaying the theme's change
 * signal; the computed colours are derived afresh on each read, so they follow the scheme without
 * being updated.
 */
#include "core/themes/colors.h"

#include "core/themes/themes_color.h"

#include <cmath>

AppColors::AppColors(QObject *parent) : QObject(parent)
{
    // Connects signal to signal: no slot runs in between, and Qt drops the connection when this
    // object is destroyed.
    connect(&AppThemes::instance(), &AppThemes::currentSchemeChanged, this,
            &AppColors::schemeChanged);
}

QStringList AppColors::roleNames()
{
    // Each string is spelled exactly like a property in the class, so a view can look the colour
    // up by name; renaming a property means renaming it here too.
    return {
        QStringLiteral("primary"),
        QStringLiteral("onPrimary"),
        QStringLiteral("primaryContainer"),
        QStringLiteral("onPrimaryContainer"),
        QStringLiteral("secondary"),
        QStringLiteral("onSecondary"),
        QStringLiteral("secondaryContainer"),
        QStringLiteral("onSecondaryContainer"),
        QStringLiteral("tertiary"),
        QStringLiteral("onTertiary"),
        QStringLiteral("tertiaryContainer"),
        QStringLiteral("onTertiaryContainer"),
        QStringLiteral("error"),
        QStringLiteral("onError"),
        QStringLiteral("errorContainer"),
        QStringLiteral("onErrorContainer"),
        QStringLiteral("background"),
        QStringLiteral("onBackground"),
        QStringLiteral("surface"),
        QStringLiteral("onSurface"),
        QStringLiteral("surfaceVariant"),
        QStringLiteral("onSurfaceVariant"),
        QStringLiteral("outline"),
        QStringLiteral("outlineVariant"),
        QStringLiteral("shadow"),
        QStringLiteral("scrim"),
        QStringLiteral("inverseSurface"),
        QStringLiteral("onInverseSurface"),
        QStringLiteral("inversePrimary"),
        QStringLiteral("surfaceTint"),
    };
}

const AppColorScheme &AppColors::scheme()
{
    return AppThemes::instance().currentScheme();
}

QColor AppColors::brightnessColor() const
{
    // fromRgba reads 0xAARRGGBB, so the leading ff makes both colours opaque.
    return isDark() ? QColor::fromRgba(0xffffffff) : QColor::fromRgba(0xff000000);
}

QColor AppColors::dividerColor() const
{
    QColor color = scheme().outline();
    // Scales the outline's own alpha instead of setting 0.5, so an outline at 0.6 becomes a
    // divider at 0.3.
    color.setAlphaF(color.alphaF() * 0.5f);
    return color;
}

QColor AppColors::cardColorOf(const AppColorScheme &scheme)
{
    const QColor surface = scheme.surface();
    if (!scheme.isDark())
        return surface;
    // The usual elevation overlay: onSurface at (4.5 ln(elevation + 1) + 2) % for elevation 1.
    const float overlay = (4.5f * std::numbers::ln2_v<float> + 2.0f) / 100.0f;
    // For elevation 1 the overlay is (4.5 * 0.693 + 2) / 100, about 0.051. Each channel moves that
    // share of the way to onSurface: from 0.10 towards 0.90 it becomes about 0.141. The surface's
    // alpha is kept.
    const QColor tint = scheme.onSurface();
    return QColor::fromRgbF(surface.redF() + (tint.redF() - surface.redF()) * overlay,
                            surface.greenF() + (tint.greenF() - surface.greenF()) * overlay,
                            surface.blueF() + (tint.blueF() - surface.blueF()) * overlay,
                            surface.alphaF());
}
