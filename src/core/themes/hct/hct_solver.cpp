#include "hct/hct_solver.h"

#include "hct/cam16.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace quorvel::hct {
namespace {

// How far outside 0..100 a linear component may land through rounding and still count as
// inside the gamut; far below what 8-bit output can show.
constexpr double gamutSlack = 1e-7;

double wrappedDegrees(double degrees)
{
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

double hueOfLinearRgb(const Vec3 &linear)
{
    return Cam16::hueOf(xyzFromLinearRgb(linear));
}

bool inGamut(const Vec3 &linear)
{
    return std::ranges::all_of(linear, [](double component) {
        return component >= -gamutSlack && component <= 100.0 + gamutSlack;
    });
}

// Finds the CAM16 lightness J at which (J, chroma, hue) has luminance y, by the secant method.
// J against Y is smooth and monotonic where the colour is real, so a start at the grey's J
// converges in a handful of steps. Gives none when the colour at that J is outside the gamut.
std::optional<Vec3> solveAtChroma(double hue, double chroma, double y)
{
    const Cam16Inverse inverse(chroma, hue);
    const auto luminanceAt = [&](double j) { return inverse.xyzAt(j)[1]; };

    double j0 = Cam16::fromXyz(xyzFromLinearRgb({y, y, y})).j;
    double f0 = luminanceAt(j0) - y;
    double j1 = j0 * 1.01 + 0.01;
    double f1 = luminanceAt(j1) - y;
    for (int step = 0; step < 50; ++step) {
        if (std::abs(f1) <= 1e-11 * (1.0 + y))
            break;
        if (f1 == f0)
            return std::nullopt;
        const double next = j1 - f1 * (j1 - j0) / (f1 - f0);
        if (!(next > 0.0) || !std::isfinite(next))
            return std::nullopt;
        j0 = std::exchange(j1, next);
        f0 = std::exchange(f1, luminanceAt(j1) - y);
    }
    if (std::abs(f1) > 1e-8 * (1.0 + y))
        return std::nullopt;
    const Vec3 linear = linearRgbFromXyz(inverse.xyzAt(j1));
    if (!inGamut(linear))
        return std::nullopt;
    return linear;
}

struct Corner
{
    Vec3 linear;
    double hue;
};

// The corners of the gamut's cross-section at luminance y, with their hues: where the plane
// Y = y crosses the edges of the RGB cube. Between 3 and 6 points around the grey of that
// luminance. A fixed array: this runs for most tones of every scheme.
struct CrossSection
{
    std::array<Corner, 6> corners;
    std::size_t count = 0;
};

CrossSection crossSection(double y)
{
    CrossSection section;
    const auto begin = section.corners.begin();
    for (int free = 0; free < 3; ++free) {
        const int first = (free + 1) % 3;
        const int second = (free + 2) % 3;
        for (const double a : {0.0, 100.0}) {
            for (const double b : {0.0, 100.0}) {
                const double value =
                    (y - luminanceWeights[first] * a - luminanceWeights[second] * b) /
                    luminanceWeights[free];
                if (value < 0.0 || value > 100.0)
                    continue;
                Vec3 corner{};
                corner[free] = value;
                corner[first] = a;
                corner[second] = b;
                // A cube vertex lying on the plane is met by three edges; keep it once.
                const bool seen = std::any_of(begin, begin + section.count, [&](const Corner &c) {
                    return std::abs(c.linear[0] - corner[0]) + std::abs(c.linear[1] - corner[1]) +
                               std::abs(c.linear[2] - corner[2]) <
                           1e-9;
                });
                if (!seen && section.count < section.corners.size())
                    section.corners[section.count++] = {corner, hueOfLinearRgb(corner)};
            }
        }
    }
    // Insertion sort by hue: at most six corners.
    for (std::size_t i = 1; i < section.count; ++i) {
        for (std::size_t k = i; k > 0 && section.corners[k].hue < section.corners[k - 1].hue; --k)
            std::swap(section.corners[k], section.corners[k - 1]);
    }
    return section;
}

// The colour of luminance y and the given hue on the border of the gamut: the most chromatic
// one there is. Going round the border of the cross-section the hue turns once, so the border
// edge whose corner hues enclose the target (going round in increasing hue) holds it, and a
// regula falsi search (Illinois variant) along that edge finds the point. Each probe is judged
// by the same rule: is the target reached before the probe's hue, going round from the edge's
// start? At very light tones the cross-section no longer surrounds the achromatic point and some
// hues exist at no colour of that tone; then every probe lies "past" the target and the search
// ends at the edge's start, the corner where the reachable hues end before the target.
Vec3 solveOnGamutBorder(double hue, double y)
{
    const CrossSection section = crossSection(y);
    // Every luminance the caller passes (strictly between 0 and 100) cuts the cube in at least
    // three corners; an empty section would only divide by zero below.
    if (section.count == 0)
        return {y, y, y};
    const auto &corners = section.corners;
    std::size_t index = 0;
    for (; index + 1 < section.count; ++index) {
        if (wrappedDegrees(hue - corners[index].hue) <=
            wrappedDegrees(corners[index + 1].hue - corners[index].hue))
            break;
    }
    const Corner &start = corners[index];
    const Corner &end = corners[(index + 1) % section.count];

    const double offset = wrappedDegrees(hue - start.hue);
    const auto pointAt = [&](double s) {
        return Vec3{start.linear[0] + s * (end.linear[0] - start.linear[0]),
                    start.linear[1] + s * (end.linear[1] - start.linear[1]),
                    start.linear[2] + s * (end.linear[2] - start.linear[2])};
    };
    // Negative while the probe's hue comes before the target, going round from the start.
    const auto excess = [&](double s) {
        return wrappedDegrees(hueOfLinearRgb(pointAt(s)) - start.hue) - offset;
    };

    double low = 0.0;
    double high = 1.0;
    double fLow = -offset;
    double fHigh = wrappedDegrees(end.hue - start.hue) - offset;
    int lastMoved = 0;
    for (int step = 0; step < 100 && high - low > 1e-12; ++step) {
        const double s =
            fHigh == fLow ? (low + high) / 2.0 : low - fLow * (high - low) / (fHigh - fLow);
        const double f = excess(s);
        if (std::abs(f) < 1e-10)
            return pointAt(s);
        if (f < 0.0) {
            low = s;
            fLow = f;
            if (lastMoved == -1)
                fHigh /= 2.0;
            lastMoved = -1;
        } else {
            high = s;
            fHigh = f;
            if (lastMoved == 1)
                fLow /= 2.0;
            lastMoved = 1;
        }
    }
    return pointAt((low + high) / 2.0);
}

} // namespace

Vec3 solveLinearRgb(double hue, double chroma, double tone)
{
    if (tone <= 0.0)
        return {0.0, 0.0, 0.0};
    if (tone >= 100.0)
        return {100.0, 100.0, 100.0};
    const double y = yFromLstar(tone);
    if (chroma <= 0.0)
        return {y, y, y};
    hue = wrappedDegrees(hue);
    if (const auto exact = solveAtChroma(hue, chroma, y))
        return *exact;
    return solveOnGamutBorder(hue, y);
}

Argb solveToArgb(double hue, double chroma, double tone)
{
    return argbFromLinearRgb(solveLinearRgb(hue, chroma, tone));
}

} // namespace quorvel::hct
