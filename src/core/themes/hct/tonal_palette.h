#pragma once

#include "hct/color_math.h"

namespace quorvel::hct {

// All tones of one hue and one (requested) chroma.
class TonalPalette
{
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    // tone 0..100
    Argb tone(double tone) const;

private:
    double m_hue;
    double m_chroma;
};

} // namespace quorvel::hct
