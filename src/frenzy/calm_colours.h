// The calm clear colour of each skin, shown outside frenzy mode.
#pragma once
#include <array>

#include "platform/gfx/colour.h"

inline constexpr std::array<Colour, 9> kCalmClearColour{
    0x739F60, 0xC3D838, 0xFFD622, 0xFFFFFF, 0x000080, 0x02C2FA, 0x000000, 0x000000, 0x739F60,
};

// The colours SWAG strobes the clear colour through.
inline constexpr std::array<Colour, 3> kSwagColours{0xFFDC60, 0xFFFFFF, 0x000000};
