// Colours as the game writes them: 0xRRGGBB, HSV on a 0..255 scale, and linear mixes.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

using Colour = std::uint32_t;  // 0xRRGGBB

inline constexpr Colour c_white = 0xFFFFFF;
inline constexpr Colour c_black = 0x000000;

constexpr Colour make_colour_rgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<Colour>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}
constexpr int colour_r(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int colour_g(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int colour_b(Colour c) {
    return static_cast<int>(c & 0xFF);
}

// HSV with hue, saturation and value on 0..255; the hue wraps (255 is a full turn, like 0),
// saturation and value clamp.
inline Colour make_colour_hsv(double h, double s, double v) {
    h = std::fmod(h, 255.0);
    if (h < 0) h += 255.0;
    s = std::clamp(s, 0.0, 255.0) / 255.0;
    v = std::clamp(v, 0.0, 255.0) / 255.0;
    const double hh = h / 255.0 * 6.0;
    const int i = static_cast<int>(hh) % 6;
    const double f = hh - std::floor(hh);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
    return make_colour_rgb(static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
                           static_cast<int>(std::lround(b * 255)));
}

// a + (b - a)·k per channel; results outside 0..255 are clamped.
inline Colour merge_colour(Colour a, Colour b, double k) {
    auto mix = [k](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * k)); };
    return make_colour_rgb(mix(colour_r(a), colour_r(b)), mix(colour_g(a), colour_g(b)), mix(colour_b(a), colour_b(b)));
}
