// Paint: the small drawing vocabulary every piece of art shares, on top of Cairo: flat fills with
// thick dark outlines, glossy gradients, stars and bursts, emoji glyphs and outlined text.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

namespace paint {

inline constexpr std::uint32_t kInk = 0x1A1A1A;  // the outline colour of all art
inline constexpr double kLine = 4.0;             // outline width at art size

// The few numbers every piece of art eases and mixes with.
inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline double clamp01(double t) {
    return t < 0 ? 0 : t > 1 ? 1 : t;
}

void rgb(cairo_t* cr, std::uint32_t c, double a = 1);
// Fills the current path with `fill`, then strokes it with the ink outline; clears the path.
void fill_outline(cairo_t* cr, std::uint32_t fill, double line = kLine, std::uint32_t ink = kInk);
// Strokes the current path `width` wide in `colour` over an ink stroke `outline` wide (the line's
// outline shows (outline - width) / 2 on each side); clears the path. Joins and caps stay the caller's.
void outlined_stroke(cairo_t* cr, std::uint32_t colour, double width, double outline, std::uint32_t ink = kInk);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn = 0);
// A radial gradient from `inner` at the centre to `outer` (alpha a_out) at radius r, filling a circle.
void radial(cairo_t* cr, double cx, double cy, double r, std::uint32_t inner, double a_in, std::uint32_t outer,
            double a_out);
// A glossy highlight: a soft white ellipse.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6);
// One emoji (UTF-8) from Noto Color Emoji, centred at (cx, cy), `size` pixels tall, turned by `angle` radians.
void emoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, double angle = 0);
// Selects `family` by name for Cairo's own text calls; the family must be one of the fonts the bake
// checks (font_files.h), so fontconfig never quietly substitutes another.
void select_font(cairo_t* cr, const std::string& family, bool bold = true);
// Outlined text centred at (cx, cy) in a font family ("Bebas Neue", "DejaVu Sans").
void text(cairo_t* cr, const std::string& utf8, const std::string& family, double size, double cx, double cy,
          std::uint32_t fill, double outline = kLine, std::uint32_t ink = kInk, bool bold = true);
// Fades what is already drawn on the canvas to clear over the last `margin` art pixels before the
// named sides ("L", "T", "R", "B" in any mix), so smoke and glow end softly instead of on the
// frame's straight edge. Call last, with the canvas' own transform.
void fade_edges(cairo_t* cr, const char* sides, double margin);
// Deterministic pseudo-random numbers for art (same seed, same picture).
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next() {  // 0..1
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<double>(s >> 11) * 0x1.0p-53;
    }
    double range(double a, double b) { return a + (b - a) * next(); }
};

}  // namespace paint
