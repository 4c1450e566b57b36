// The colours SWAG strobes the clear colour through (each skin's calm clear colour is in the
// skins table), and the jamaica colours the backgrounds cycle while 420 BLAZE IT plays.
#pragma once
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/gfx/colour.h"

inline constexpr std::array<Colour, 3> kSwagColours{0xFFDC60, 0xFFFFFF, 0x000000};

inline constexpr std::array<Colour, 3> kJamaica{0xFF0000, 0xFFFF00, 0x00FF00};

// color_jamaica(i), i in 0..2: red, yellow, green; other i wrap into that range.
inline Colour color_jamaica(int i) {
    return kJamaica[static_cast<std::size_t>(((i % 3) + 3) % 3)];
}

// The tint of both background layers while the 420 BLAZE IT clip plays, at the controller's
// counter `n`: the colour changes every 10 units of n.
inline Colour jamaica_tint(double n) {
    return color_jamaica(static_cast<int>(std::fmod(std::floor(n / 10), 3.0)));
}
