/*
 * Derives a page's layout width, scale and size class from the window's width.
 */
#include "core/utils/responsive_layout.h"

#include <algorithm>

double ResponsiveLayout::layoutWidth(double windowWidth)
{
    return std::max(windowWidth, minimumWidth);
}

// A 225-wide window gives 0.5 and a 900-wide one stays at 1; a width not yet positive also gives
// 1.
double ResponsiveLayout::scaleFactor(double windowWidth)
{
    if (windowWidth <= 0)
        return 1;
    return std::min(1.0, windowWidth / minimumWidth);
}

QString ResponsiveLayout::breakpoint(double windowWidth)
{
    const double width = layoutWidth(windowWidth);
    if (width >= 1000)
        return QStringLiteral("DESKTOP");
    if (width >= 700)
        return QStringLiteral("TABLET");
    return QStringLiteral("MOBILE");
}
