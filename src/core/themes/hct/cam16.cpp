#include "hct/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvel::hct {
namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

// Cone responses after chromatic adaptation and the nonlinear compression, without the +0.1
// offset (see ViewingConditions::make).
Vec3 compressedResponses(const Vec3 &xyz, const ViewingConditions &vc)
{
    const Vec3 cone = cat16FromXyz(xyz);
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        const double adapted = vc.rgbD[i] * cone[i];
        const double p = std::pow(vc.fl * std::abs(adapted) / 100.0, 0.42);
        out[i] = std::copysign(400.0 * p / (p + 27.13), adapted);
    }
    return out;
}

// Red-green and yellow-blue opponent dimensions.
double opponentA(const Vec3 &r)
{
    return r[0] - 12.0 * r[1] / 11.0 + r[2] / 11.0;
}
double opponentB(const Vec3 &r)
{
    return (r[0] + r[1] - 2.0 * r[2]) / 9.0;
}

double normalizedDegrees(double degrees)
{
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

double eccentricity(double hueRadians)
{
    return 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
}

double inverseCompression(double compressed, double fl)
{
    const double magnitude = std::abs(compressed);
    const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
    return std::copysign(100.0 / fl * std::pow(base, 1.0 / 0.42), compressed);
}

} // namespace

Cam16 Cam16::fromXyz(const Vec3 &xyz, const ViewingConditions &vc)
{
    const Vec3 r = compressedResponses(xyz, vc);
    const double a = opponentA(r);
    const double b = opponentB(r);
    const double hue = normalizedDegrees(std::atan2(b, a) * degreesPerRadian);

    const double achromatic = (2.0 * r[0] + r[1] + 0.05 * r[2]) * vc.nbb;
    const double j = 100.0 * std::pow(achromatic / vc.aw, vc.c * vc.z);

    // The denominator R'a + G'a + 21/20 B'a, with the dropped offsets added back.
    const double sum = r[0] + r[1] + 1.05 * r[2] + 0.305;
    const double t = 50000.0 / 13.0 * vc.nc * vc.nbb * eccentricity(hue / degreesPerRadian) *
                     std::hypot(a, b) / sum;
    const double chroma = std::pow(t, 0.9) * vc.chromaFactor * std::sqrt(j / 100.0);
    return {hue, chroma, j};
}

Cam16 Cam16::fromArgb(Argb argb, const ViewingConditions &vc)
{
    return fromXyz(xyzFromArgb(argb), vc);
}

double Cam16::hueOf(const Vec3 &xyz, const ViewingConditions &vc)
{
    const Vec3 r = compressedResponses(xyz, vc);
    return normalizedDegrees(std::atan2(opponentB(r), opponentA(r)) * degreesPerRadian);
}

Cam16Inverse::Cam16Inverse(double chroma, double hue, const ViewingConditions &vc) : m_vc(vc)
{
    const double hueRadians = hue / degreesPerRadian;
    m_cosH = std::cos(hueRadians);
    m_sinH = std::sin(hueRadians);
    m_p1 = 50000.0 / 13.0 * vc.nc * vc.nbb * eccentricity(hueRadians);
    // C = t^0.9 * chromaFactor * sqrt(J / 100), solved for t.
    m_tAtJ100 = std::pow(chroma / vc.chromaFactor, 1.0 / 0.9);
}

Vec3 Cam16Inverse::xyzAt(double j) const
{
    const ViewingConditions &vc = m_vc;
    const double t = j == 0.0 ? 0.0 : m_tAtJ100 * std::pow(j / 100.0, -0.5 / 0.9);
    // p2 is 2R'a + G'a + B'a/20 (offsets dropped), from the achromatic response.
    const double p2 = vc.aw * std::pow(j / 100.0, 1.0 / (vc.c * vc.z)) / vc.nbb;

    // Writing a = g cos h, b = g sin h into the definition of t and solving for g.
    const double g = t * (p2 + 0.305) / (m_p1 + t * (11.0 * m_cosH + 108.0 * m_sinH) / 23.0);
    const double a = g * m_cosH;
    const double b = g * m_sinH;

    // The compressed responses from p2, a and b: the inverse of the 3x3 system defining them.
    const Vec3 compressed{(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                          (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                          (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    Vec3 cone{};
    for (int i = 0; i < 3; ++i)
        cone[i] = inverseCompression(compressed[i], vc.fl) / vc.rgbD[i];
    return xyzFromCat16(cone);
}

} // namespace quorvel::hct
