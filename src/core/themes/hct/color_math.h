#pragma once

#include <array>
#include <cstdint>

namespace quorvel::hct {

// 0xAARRGGBB
using Argb = std::uint32_t;
// Linear-light RGB or CIE XYZ, each component on the 0..100 scale (Y = 100 is the white).
using Vec3 = std::array<double, 3>;
using Matrix3 = std::array<Vec3, 3>;

constexpr int redOf(Argb argb)
{
    return static_cast<int>((argb >> 16) & 0xff);
}
constexpr int greenOf(Argb argb)
{
    return static_cast<int>((argb >> 8) & 0xff);
}
constexpr int blueOf(Argb argb)
{
    return static_cast<int>(argb & 0xff);
}
constexpr Argb argbFromRgb(int red, int green, int blue)
{
    return 0xff000000u | (static_cast<Argb>(red & 0xff) << 16) |
           (static_cast<Argb>(green & 0xff) << 8) | static_cast<Argb>(blue & 0xff);
}

// The D65 reference white in XYZ.
inline constexpr Vec3 whitePointD65{95.047, 100.0, 108.883};

// The ITU-R BT.709 luminance weights: Y of linear sRGB (the middle row of its XYZ matrix).
inline constexpr Vec3 luminanceWeights{0.2126, 0.7152, 0.0722};

// sRGB transfer function: 8-bit encoded component -> linear 0..100, and back (rounded, clamped).
double linearized(int component);
int delinearized(double linear);

Vec3 linearRgbFromArgb(Argb argb);
// Opaque colour; components outside 0..100 are clamped.
Argb argbFromLinearRgb(const Vec3 &linear);

Vec3 xyzFromLinearRgb(const Vec3 &linear);
Vec3 linearRgbFromXyz(const Vec3 &xyz);
Vec3 xyzFromArgb(Argb argb);

// CIE 1976 lightness L* (0..100) against relative luminance Y (0..100).
double lstarFromY(double y);
double yFromLstar(double lstar);
double lstarFromArgb(Argb argb);

constexpr Vec3 multiply(const Matrix3 &m, const Vec3 &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

constexpr Matrix3 inverted(const Matrix3 &m)
{
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    return {{
        {c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
         (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
        {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
         (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
        {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
         (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det},
    }};
}

} // namespace quorvel::hct
