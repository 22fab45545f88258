#pragma once

#include "hct/color_math.h"

namespace quorvel::hct {

// The sRGB colour, as linear RGB on the 0..100 scale, whose L* is exactly `tone` and whose
// CAM16 hue is `hue`, with the largest CAM16 chroma that is in gamut and not above `chroma`.
// Tone 0 and 100 have one colour each (black, white); a zero chroma gives the grey of that tone.
Vec3 solveLinearRgb(double hue, double chroma, double tone);

// The same colour rounded to 8-bit sRGB, opaque.
Argb solveToArgb(double hue, double chroma, double tone);

} // namespace quorvel::hct
