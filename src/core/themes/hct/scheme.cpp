/*
 * Maps a core palette to the light or dark set of colour roles by picking a fixed tone for each
 * role. The seed overloads build the palette and pass it to the palette overloads, so a caller
 * that needs both schemes can build one CorePalette and use it twice. Hue and chroma come from the
 * palette; the two maps differ only in the tones they pick. Nothing is kept between calls.
 */
#include "hct/scheme.h"

namespace quorvel::hct {

Scheme Scheme::light(Argb seed)
{
    return light(CorePalette::of(seed));
}

Scheme Scheme::dark(Argb seed)
{
    return dark(CorePalette::of(seed));
}

Scheme Scheme::light(const CorePalette &p)
{
    // Tone 100 is white whatever the hue, so the primary palette's white also serves the
    // secondary, tertiary and error roles.
    const Argb white = p.primary.tone(100);
    const Argb black = p.neutral.tone(0);
    // Each tone() call runs the colour solver, so tones that several roles share are solved once
    // and kept in a local.
    const Argb neutral99 = p.neutral.tone(99);
    const Argb neutral10 = p.neutral.tone(10);
    // Text roles sit far from their fill in tone to stay legible: 100 on 40, and 10 on the
    // container's 90. Designated initialisers must follow the declaration order in Scheme, and a
    // role left out here would compile and be value-initialised, so a new field needs an entry in
    // both maps.
    return {
        .primary = p.primary.tone(40),
        .onPrimary = white,
        .primaryContainer = p.primary.tone(90),
        .onPrimaryContainer = p.primary.tone(10),
        .secondary = p.secondary.tone(40),
        .onSecondary = white,
        .secondaryContainer = p.secondary.tone(90),
        .onSecondaryContainer = p.secondary.tone(10),
        .tertiary = p.tertiary.tone(40),
        .onTertiary = white,
        .tertiaryContainer = p.tertiary.tone(90),
        .onTertiaryContainer = p.tertiary.tone(10),
        .error = p.error.tone(40),
        .onError = white,
        .errorContainer = p.error.tone(90),
        .onErrorContainer = p.error.tone(10),
        .background = neutral99,
        .onBackground = neutral10,
        .surface = neutral99,
        .onSurface = neutral10,
        .surfaceVariant = p.neutralVariant.tone(90),
        .onSurfaceVariant = p.neutralVariant.tone(30),
        .outline = p.neutralVariant.tone(50),
        .outlineVariant = p.neutralVariant.tone(80),
        .shadow = black,
        .scrim = black,
        .inverseSurface = p.neutral.tone(20),
        .onInverseSurface = p.neutral.tone(95),
        .inversePrimary = p.primary.tone(80),
    };
}

Scheme Scheme::dark(const CorePalette &p)
{
    const Argb black = p.neutral.tone(0);
    const Argb neutral10 = p.neutral.tone(10);
    const Argb neutral90 = p.neutral.tone(90);
    const Argb neutralVariant30 = p.neutralVariant.tone(30);
    const Argb error80 = p.error.tone(80);
    // Accents are light on a dark ground here: primary is tone 80 with text at 20, and its
    // container is 30 with text at 90. inversePrimary takes 40, the light map's primary, just as
    // the light map's inversePrimary takes the 80 used here.
    return {
        .primary = p.primary.tone(80),
        .onPrimary = p.primary.tone(20),
        .primaryContainer = p.primary.tone(30),
        .onPrimaryContainer = p.primary.tone(90),
        .secondary = p.secondary.tone(80),
        .onSecondary = p.secondary.tone(20),
        .secondaryContainer = p.secondary.tone(30),
        .onSecondaryContainer = p.secondary.tone(90),
        .tertiary = p.tertiary.tone(80),
        .onTertiary = p.tertiary.tone(20),
        .tertiaryContainer = p.tertiary.tone(30),
        .onTertiaryContainer = p.tertiary.tone(90),
        .error = error80,
        .onError = p.error.tone(20),
        .errorContainer = p.error.tone(30),
        // The reference method's dark map gives on-error-container the error tone itself (80),
        // not the 90 that every other on-container role gets; schemes must match it.
        .onErrorContainer = error80,
        .background = neutral10,
        .onBackground = neutral90,
        .surface = neutral10,
        .onSurface = neutral90,
        .surfaceVariant = neutralVariant30,
        .onSurfaceVariant = p.neutralVariant.tone(80),
        .outline = p.neutralVariant.tone(60),
        .outlineVariant = neutralVariant30,
        .shadow = black,
        .scrim = black,
        .inverseSurface = neutral90,
        .onInverseSurface = p.neutral.tone(20),
        .inversePrimary = p.primary.tone(40),
    };
}

} // namespace quorvel::hct
