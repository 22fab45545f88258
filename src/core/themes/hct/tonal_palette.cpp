/*
 * Gets a tone by solving for the colour anew on each call; nothing is cached.
 */
#include "hct/tonal_palette.h"

#include "hct/hct_solver.h"

namespace quorvel::hct {

Argb TonalPalette::tone(double tone) const
{
    return solveToArgb(m_hue, m_chroma, tone);
}

} // namespace quorvel::hct
