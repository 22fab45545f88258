/*
 * Derives the palettes from the seed's hue with fixed chromas, except that primary keeps a seed
 * chroma above 48 and error ignores the seed.
 */
#include "hct/core_palette.h"

#include "hct/hct.h"

#include <algorithm>
#include <cmath>

namespace quorvel::hct {

CorePalette CorePalette::of(Argb seed)
{
    const Hct key = Hct::fromArgb(seed);
    const double hue = key.hue;
    // The tertiary hue wraps: 330 + 60 becomes 30.
    return {
        TonalPalette(hue, std::max(key.chroma, 48.0)),
        TonalPalette(hue, 16.0),
        TonalPalette(std::fmod(hue + 60.0, 360.0), 24.0),
        TonalPalette(hue, 4.0),
        TonalPalette(hue, 8.0),
        TonalPalette(25.0, 84.0),
    };
}

} // namespace quorvel::hct
