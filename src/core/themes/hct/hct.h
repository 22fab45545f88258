#pragma once

#include "hct/color_math.h"

namespace quorvel::hct {

// Hue and chroma from CAM16 under the standard viewing conditions, tone from CIE L*.
struct Hct
{
    double hue;
    double chroma;
    double tone;

    // Alpha plays no part: appearance depends on the RGB components only.
    static Hct fromArgb(Argb argb);
    // See solveLinearRgb: the tone is kept exactly, the chroma lowered if out of gamut.
    Argb toArgb() const;
};

} // namespace quorvel::hct
