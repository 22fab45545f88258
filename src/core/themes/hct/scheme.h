#pragma once

#include "hct/color_math.h"
#include "hct/core_palette.h"

namespace quorvel::hct {

// The Material Design 3 colour roles of a baseline (non-dynamic) scheme.
struct Scheme
{
    Argb primary;
    Argb onPrimary;
    Argb primaryContainer;
    Argb onPrimaryContainer;
    Argb secondary;
    Argb onSecondary;
    Argb secondaryContainer;
    Argb onSecondaryContainer;
    Argb tertiary;
    Argb onTertiary;
    Argb tertiaryContainer;
    Argb onTertiaryContainer;
    Argb error;
    Argb onError;
    Argb errorContainer;
    Argb onErrorContainer;
    Argb background;
    Argb onBackground;
    Argb surface;
    Argb onSurface;
    Argb surfaceVariant;
    Argb onSurfaceVariant;
    Argb outline;
    Argb outlineVariant;
    Argb shadow;
    Argb scrim;
    Argb inverseSurface;
    Argb onInverseSurface;
    Argb inversePrimary;

    // The baseline light and dark tone maps over the core palette of the seed.
    static Scheme light(Argb seed);
    static Scheme dark(Argb seed);
    static Scheme light(const CorePalette &palette);
    static Scheme dark(const CorePalette &palette);
};

} // namespace quorvel::hct
