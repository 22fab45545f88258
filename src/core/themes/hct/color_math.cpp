#include "hct/color_math.h"

#include <algorithm>
#include <cmath>

namespace quorvel::hct {
namespace {

// Linear sRGB -> XYZ. The luminance row is the BT.709 one; the X and Z rows follow from
// the sRGB primaries' chromaticities (0.64, 0.33), (0.30, 0.60), (0.15, 0.06), scaled so that
// RGB white lands on whitePointD65, and are kept to eight decimals as commonly published. The
// eighth decimal matters: hue and chroma of a seed are compared at the 1e-6 level.
constexpr Matrix3 srgbToXyz{{
    {0.41233895, 0.35762064, 0.18051042},
    luminanceWeights,
    {0.01932141, 0.11916382, 0.95034478},
}};

constexpr Matrix3 xyzToSrgb = inverted(srgbToXyz);

// CIE constants of the L* curve: (6/29)^3 and (29/3)^3.
constexpr double epsilon = 216.0 / 24389.0;
constexpr double kappa = 24389.0 / 27.0;

} // namespace

double linearized(int component)
{
    const double encoded = component / 255.0;
    const double linear =
        encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    return linear * 100.0;
}

int delinearized(double linear)
{
    const double normalized = linear / 100.0;
    const double encoded = normalized <= 0.0031308
                               ? normalized * 12.92
                               : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(encoded * 255.0)), 0, 255);
}

Vec3 linearRgbFromArgb(Argb argb)
{
    return {linearized(redOf(argb)), linearized(greenOf(argb)), linearized(blueOf(argb))};
}

Argb argbFromLinearRgb(const Vec3 &linear)
{
    return argbFromRgb(delinearized(linear[0]), delinearized(linear[1]), delinearized(linear[2]));
}

Vec3 xyzFromLinearRgb(const Vec3 &linear)
{
    return multiply(srgbToXyz, linear);
}

Vec3 linearRgbFromXyz(const Vec3 &xyz)
{
    return multiply(xyzToSrgb, xyz);
}

Vec3 xyzFromArgb(Argb argb)
{
    return xyzFromLinearRgb(linearRgbFromArgb(argb));
}

double lstarFromY(double y)
{
    const double ratio = y / 100.0;
    const double f = ratio <= epsilon ? (kappa * ratio + 16.0) / 116.0 : std::cbrt(ratio);
    return 116.0 * f - 16.0;
}

double yFromLstar(double lstar)
{
    const double f = (lstar + 16.0) / 116.0;
    const double cube = f * f * f;
    return 100.0 * (cube > epsilon ? cube : lstar / kappa);
}

double lstarFromArgb(Argb argb)
{
    return lstarFromY(xyzFromArgb(argb)[1]);
}

} // namespace quorvel::hct
