/*
 * Converts between packed RGB and hue, chroma and tone, computing XYZ once to serve both the CAM16
 * and the L* part.
 */
#include "hct/hct.h"

#include "hct/cam16.h"
#include "hct/hct_solver.h"

namespace quorvel::hct {

Hct Hct::fromArgb(Argb argb)
{
    const Vec3 xyz = xyzFromArgb(argb);
    const Cam16 cam = Cam16::fromXyz(xyz);
    return {cam.hue, cam.chroma, lstarFromY(xyz[1])};
}

Argb Hct::toArgb() const
{
    return solveToArgb(hue, chroma, tone);
}

} // namespace quorvel::hct
