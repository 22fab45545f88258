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
};

// The inverse model along one hue and one chroma: the XYZ of (J, chroma, hue) for any lightness
// J. Searches over J reuse what depends on hue and chroma alone.
class Cam16Inverse
{
public:
    Cam16Inverse(double chroma, double hue,
                 const ViewingConditions &conditions = ViewingConditions::standard());

    Vec3 xyzAt(double j) const;

private:
    const ViewingConditions &m_vc;
    double m_cosH;
    double m_sinH;
    double m_p1;      // 50000/13 * Nc * Ncb * eccentricity
    double m_tAtJ100; // t at J = 100; t scales with (J/100)^(-1/1.8)
};

} // namespace quorvel::hct
