/*
 * Maps a text kind to its size and weight; a kind outside the enum gets the values of normal, 15
 * and 500.
 */
#include "presentation/componants/text_style_enum.h"

int TextStyles::pixelSize(int kind, int givenSize)
{
    if (givenSize > 0)
        return givenSize;
    switch (kind) {
    case TextStyleEnum::title:
        return 22;
    case TextStyleEnum::caption:
        return 12;
    default:
        return 15;
    }
}

int TextStyles::weight(int kind, int givenWeight)
{
    if (givenWeight > 0)
        return givenWeight;
    return kind == TextStyleEnum::caption ? 300 : 500;
}
