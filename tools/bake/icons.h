// The browser build's app icons, drawn from the catalogue's own art (see icons.cpp).
#pragma once
#include <cstdint>
#include <string>

#include "bake.h"

namespace bake {

inline constexpr const char* kIconSprite = "sRizadozeza";
inline constexpr std::uint32_t kIconColour = 0x1F3D22;  // the backdrop's dark green: also the page's theme colour
inline constexpr std::uint32_t kIconLight = 0x4E8A50;   // its lit middle

// Draws the icon, size x size, into the PNG `file`; throws std::runtime_error when it cannot.
void write_icon(const Catalogue& c, int size, const std::string& file);

}  // namespace bake
