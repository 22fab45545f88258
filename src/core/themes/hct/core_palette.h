#pragma once

#include "hct/color_math.h"
#include "hct/tonal_palette.h"

namespace quorvel::hct {

// The six key palettes that a baseline Material scheme draws from, derived from one seed.
struct CorePalette
{
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;

    static CorePalette of(Argb seed);
};

} // namespace quorvel::hct
