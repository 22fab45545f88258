#pragma once

#include "hct/color_math.h"

namespace quorvel::hct {

// The CAM16 viewing-condition parameters that do not depend on the stimulus, precomputed.
struct ViewingConditions
{
    double n;   // background relative luminance Yb / Yw
    double aw;  // achromatic response of the white
    double nbb; // background induction factor (equal to the chromatic induction factor Ncb)
    double c;   // impact of the surround
    double nc;  // chromatic induction factor of the surround
    double fl;  // luminance-level adaptation factor
    double z;   // base exponent of lightness
    double chromaFactor; // (1.64 - 0.29^n)^0.73, the constant factor of the chroma correlate
    Vec3 rgbD;           // per-cone degree-of-adaptation gains for the white

    // surround: 0 dark, 1 dim, 2 average, with the CIECAM02 F values interpolated in between.
    static ViewingConditions make(const Vec3 &whitePoint, double adaptingLuminance,
                                  double backgroundLstar, double surround,
                                  bool discountingIlluminant);

    // D65 white; a mid-grey background (L* 50); an adapting field of 200 lux on that
    // background, La = (200 / pi) * Yb / 100; average surround; illuminant not discounted.
    static const ViewingConditions &standard();
};

// The CAT16 matrix (XYZ -> cone-like responses) of Li et al., 2017, and its inverse.
Vec3 cat16FromXyz(const Vec3 &xyz);
Vec3 xyzFromCat16(const Vec3 &rgb);

} // namespace quorvel::hct
