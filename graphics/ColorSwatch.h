#pragma once

#include "graphics/SRect.h"

#include <string_view>

class Colorful;
class DC;

// The small round sample of a colour that colour menus show beside each
// colour name: the oval inscribed in a 16-point square inset by 3 points,
// filled with the colour and outlined; "transparent" shows an empty oval
// crossed by a slash.
class ColorSwatch {
public:
    static constexpr double kSize = 16;
    static constexpr double kInset = 3;

    // Draws the swatch of the expression, resolved by the owner's colours,
    // into the square (0, 0)-(16, 16) of the context.
    static void Draw(DC& dc, const Colorful& colours, std::string_view expression);
    // The oval the swatch shows.
    static SRect Oval();
};
