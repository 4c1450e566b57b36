// HSV colours on the game's 0..255 scales (hue wraps at 255), as the colour clock and every
// frenzy tint use them.
#include "platform/gfx/colour.h"

#include <gtest/gtest.h>

TEST(Colour, HsvOnThe255Scale) {
    const struct {
        double h, s, v;
        Colour want;
    } cases[] = {
        {0, 255, 255, 0xFF0000},     {42.5, 255, 255, 0xFFFF00}, {85, 255, 255, 0x00FF00},
        {127.5, 255, 255, 0x00FFFF}, {170, 255, 255, 0x0000FF},  {212.5, 255, 255, 0xFF00FF},
        {255, 255, 255, 0xFF0000},   {-85, 255, 255, 0x0000FF},  {510 + 85, 255, 255, 0x00FF00},
        {0, 0, 255, 0xFFFFFF},       {100, 255, 0, 0x000000},    {0, 127.5, 255, 0xFF8080},
        {0, 400, 300, 0xFF0000},  // out-of-range saturation and value are held to 255
    };
    for (const auto& c : cases)
        EXPECT_EQ(make_colour_hsv(c.h, c.s, c.v), c.want)
            << "hsv(" << c.h << ", " << c.s << ", " << c.v << ") = #" << std::hex << make_colour_hsv(c.h, c.s, c.v);
}
