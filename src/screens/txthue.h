// The score counter's colour shift per skin: hue (turns), saturation and brightness offsets.
#pragma once
#include <array>

struct TxtHue {
    double hue, sat, bright;
};

inline constexpr std::array<TxtHue, 9> kTxtHue{{
    {0.17, -0.1, -0.17}, {0.08, 0.5, 0}, {0.03, 0.2, 0}, {0.39, 0, 0}, {0.68, 0.1, 0},
    {0.42, 0.2, 0}, {0.65, 0.3, 0}, {0.02, 0.5, 0}, {0.17, -0.1, -0.17},
}};
