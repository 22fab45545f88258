#pragma once

#include "hct/color_math.h"
#include "hct/viewing_conditions.h"

namespace quorvel::hct {

// A colour's appearance in the CAM16 model (Li et al., 2017) under given viewing conditions.
struct Cam16
{
    double hue;    // hue angle h in degrees, 0 <= hue < 360
    double chroma; // C
    double j;      // lightness J

    static Cam16 fromXyz(const Vec3 &xyz,
                         const ViewingConditions &conditions = ViewingConditions::standard());
    static Cam16 fromArgb(Argb argb,
                          const ViewingConditions &conditions = ViewingConditions::standard());

    // The hue angle alone, for searches that never need chroma or lightness.
    static double hueOf(const Vec3 &xyz,
                        const ViewingConditions &conditions = ViewingConditions::standard());

    // The inverse model: XYZ of the stimulus with this lightness, chroma and hue.
    static Vec3 xyzFromJch(double j, double chroma, double hue,
                           const ViewingConditions &conditions = ViewingConditions::standard());
};

} // namespace quorvel::hct
