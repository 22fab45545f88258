/*
 * Measures how well two colours can be told apart, by the WCAG contrast formula, and picks a
 * readable one. firstReadable relies on ratio, which relies on luminance; alpha plays no part in
 * these, so a translucent colour should go through over first.
 */
#include "core/themes/contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

double luminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        // Undoes the sRGB gamma, because the weights below apply to linear light.
        return channel <= 0.03928f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The order of the arguments does not matter: the lighter goes on top, giving 1 for equal
    // colours and 1.05 / 0.05 = 21 for black and white.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor over(const QColor &colour, const QColor &under)
{
    const QColor top = colour.toRgb();
    const QColor bottom = under.toRgb();
    const float alpha = top.alphaF();
    // At alpha 0.25, 1.0 over 0.0 gives 0.25. The result is opaque, and the alpha of `under` is
    // ignored.
    const auto mix = [alpha](float up, float down) { return up * alpha + down * (1 - alpha); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

QColor firstReadable(const QColor &surface, std::initializer_list<QColor> candidates,
                     double minimum)
{
    for (const QColor &candidate : candidates) {
        if (ratio(candidate, surface) >= minimum)
            return candidate;
    }
    // With no candidate good enough, or none given, the better of black and white is returned even
    // if it misses `minimum`; a tie goes to black.
    const QColor black = QColor::fromRgb(0, 0, 0);
    const QColor white = QColor::fromRgb(255, 255, 255);
    return ratio(black, surface) >= ratio(white, surface) ? black : white;
}

} // namespace Contrast
