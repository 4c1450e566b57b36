// The colours SWAG strobes the clear colour through (each skin's calm clear colour is in the
// skins table).
#pragma once
#include <array>

#include "platform/gfx/colour.h"

inline constexpr std::array<Colour, 3> kSwagColours{0xFFDC60, 0xFFFFFF, 0x000000};
