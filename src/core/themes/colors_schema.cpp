/*
 * Expands one seed colour and a brightness into a full scheme. The generator returns packed
 * integers, which are converted to QColor and split into the required and optional groups that the
 * constructor takes.
 */
#include "core/themes/colors_schema.h"

#include "hct/scheme.h"

AppColorScheme AppColorScheme::fromColor(QRgb seed, Brightness brightness)
{
    using quorvel::hct::Scheme;
    const Scheme g = brightness == Brightness::Dark ? Scheme::dark(seed) : Scheme::light(seed);
    // fromRgba keeps the alpha byte, whereas constructing a QColor straight from a QRgb would
    // ignore it.
    const auto c = [](quorvel::hct::Argb argb) { return QColor::fromRgba(argb); };
    // Designated initialisers must follow the declaration order of Required and Optional, so
    // moving a field there means moving it here. The two nullopt entries are spelled out to show
    // that those roles use their fallback.
    return AppColorScheme(
        {
            .brightness = brightness,
            .primary = QColor::fromRgba(seed),
            .onPrimary = c(g.onPrimary),
            .secondary = c(g.secondary),
            .onSecondary = c(g.onSecondary),
            .error = c(g.error),
            .onError = c(g.onError),
            .background = c(g.background),
            .onBackground = c(g.onBackground),
            .surface = c(g.surface),
            .onSurface = c(g.onSurface),
        },
        {
            .primaryContainer = c(g.primaryContainer),
            .onPrimaryContainer = c(g.onPrimaryContainer),
            .secondaryContainer = c(g.secondaryContainer),
            .onSecondaryContainer = c(g.onSecondaryContainer),
            .tertiary = c(g.tertiary),
            .onTertiary = c(g.onTertiary),
            .tertiaryContainer = c(g.tertiaryContainer),
            .onTertiaryContainer = c(g.onTertiaryContainer),
            .errorContainer = c(g.errorContainer),
            .onErrorContainer = c(g.onErrorContainer),
            .surfaceVariant = c(g.surfaceVariant),
            .onSurfaceVariant = c(g.onSurfaceVariant),
            .outline = c(g.outline),
            .outlineVariant = std::nullopt,
            .shadow = c(g.shadow),
            .scrim = std::nullopt,
            .inverseSurface = c(g.inverseSurface),
            .onInverseSurface = c(g.onInverseSurface),
            .inversePrimary = c(g.inversePrimary),
            .surfaceTint = c(g.primary),
        });
}
