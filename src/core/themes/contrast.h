#pragma once

#include <QColor>

#include <initializer_list>

// Contrast as the Web Content Accessibility Guidelines measure it: the relative luminance of
// two colours, and their ratio from 1 (the same) to 21 (black on white).
namespace Contrast {

// What text needs against its background, and what a control or a focus ring needs against
// what surrounds it.
inline constexpr double text = 4.5;
inline constexpr double graphic = 3.0;

// The relative luminance of the colour's red, green and blue (alpha is not looked at).
double luminance(const QColor &colour);
// The contrast ratio of two opaque colours.
double ratio(const QColor &a, const QColor &b);
// What the eye sees of `colour` drawn over the opaque `under`: a colour that is not opaque
// (a seed of six digits gives a primary of alpha 0) is measured as it shows.
QColor over(const QColor &colour, const QColor &under);
// The first of `candidates` that stands out from `surface` by at least `minimum`; when none
// does, black or white, whichever stands out more (one of the two always reaches 4.58).
QColor firstReadable(const QColor &surface, std::initializer_list<QColor> candidates,
                     double minimum);

} // namespace Contrast
