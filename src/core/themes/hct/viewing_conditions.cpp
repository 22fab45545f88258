/*
 * Precomputes the part of the CAM16 colour model that depends on the surroundings and not on the
 * colour being viewed. make() takes the white through the CAT16 matrix, derives adaptation and
 * induction factors from it, and ends with the response of the white itself. standard() keeps one
 * shared result for the default conditions.
 */
#include "hct/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvel::hct {
namespace {

constexpr Matrix3 cat16{{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

// Derived from cat16 at compile time, so the two directions stay a matching pair if a coefficient
// changes.
constexpr Matrix3 cat16Inverse = inverted(cat16);

double lerp(double from, double to, double amount)
{
    return from + (to - from) * amount;
}

} // namespace

Vec3 cat16FromXyz(const Vec3 &xyz)
{
    return multiply(cat16, xyz);
}

Vec3 xyzFromCat16(const Vec3 &rgb)
{
    return multiply(cat16Inverse, rgb);
}

ViewingConditions ViewingConditions::make(const Vec3 &whitePoint, double adaptingLuminance,
                                          double backgroundLstar, double surround,
                                          bool discountingIlluminant)
{
    const Vec3 rgbW = cat16FromXyz(whitePoint);

    const double f = 0.8 + surround / 10.0;
    // Piecewise linear through the three surrounds: 0 gives f 0.8 and c 0.525, 1 gives 0.9 and
    // 0.59, 2 gives 1.0 and 0.69.
    const double c =
        f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    const double d =
        discountingIlluminant
            ? 1.0
            : std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)),
                         0.0, 1.0);
    // Full adaptation (d = 1) scales each cone response of the white to its Y; d = 0 leaves the
    // gains at 1.
    const Vec3 rgbD{d * (whitePoint[1] / rgbW[0]) + 1.0 - d,
                    d * (whitePoint[1] / rgbW[1]) + 1.0 - d,
                    d * (whitePoint[1] / rgbW[2]) + 1.0 - d};

    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4f = 1.0 - k4;
    const double fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);

    // For a background of L* 50, Y is about 18.4; against a white of Y 100 that gives n = 0.184
    // and z of about 1.91.
    const double n = yFromLstar(backgroundLstar) / whitePoint[1];
    const double z = 1.48 + std::sqrt(n);
    const double nbb = 0.725 / std::pow(n, 0.2);

    // Post-adaptation compression without the +0.1 offset: the offsets cancel in every
    // colour difference, and the achromatic response drops its matching -0.305.
    Vec3 compressed{};
    for (int i = 0; i < 3; ++i) {
        const double p = std::pow(fl * rgbD[i] * rgbW[i] / 100.0, 0.42);
        compressed[i] = 400.0 * p / (p + 27.13);
    }
    const double aw = (2.0 * compressed[0] + compressed[1] + 0.05 * compressed[2]) * nbb;

    const double chromaFactor = std::pow(1.64 - std::pow(0.29, n), 0.73);
    // Positional, so the order must match the fields of ViewingConditions; f fills nc.
    return {n, aw, nbb, c, f, fl, z, chromaFactor, rgbD};
}

const ViewingConditions &ViewingConditions::standard()
{
    static const ViewingConditions conditions =
        make(whitePointD65, 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}

} // namespace quorvel::hct
