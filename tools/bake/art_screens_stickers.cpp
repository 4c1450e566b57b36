// Share-picture stickers, given by asset number: die-cut meme stickers with a white rim and an ink
// edge. Emoji glyphs serve as the base where one fits; the rest are drawn here (pixel shades, the
// "WOW" burst, a nacho chip, the PEW can, "360", the eye triangle).
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

// Paints each sticker's body centred on its canvas and registers it as a one-frame sprite whose
// origin is the frame's centre. A row of the table carries either an emoji glyph or one of the
// draw functions. add_sticker_art walks the table, and sticker_fn wraps the chosen drawing in
// sticker(), so the draw functions here paint only the body. They share no state, and their
// offsets are fixed pixel distances, so a new frame size in the table moves a drawing without
// scaling it.
void pixel_shades(cairo_t* cr, double w, double h) {
    // The grid is 15 cells by 4. On the 160 x 90 frame it starts at 12.5, 27 and ends at 147.5,
    // 63.
    const double px = 9, x0 = w / 2 - 7.5 * px, y0 = h / 2 - 2 * px;
    // the 8-bit shades: a bar, two blocky lenses narrowing downwards, white pixels for the glint
    auto block = [&](int c, int r, std::uint32_t col) {
        // The extra 0.4 makes neighbouring cells overlap, otherwise antialiasing would leave faint
        // seams where cell edges fall between pixels.
        cairo_rectangle(cr, x0 + c * px, y0 + r * px, px + 0.4, px + 0.4);
        paint::rgb(cr, col);
        cairo_fill(cr);
    };
    for (int c = 0; c < 15; ++c) block(c, 0, 0x000000);
    // The lenses fill columns 1-6 and 8-13, leaving column 7 open for the nose. Row 3 loses a cell
    // at each side, so it covers 2-5 and 9-12.
    for (int lens : {1, 8})
        for (int r = 1; r < 4; ++r)
            for (int c = lens + (r == 3); c < lens + 6 - (r == 3); ++c) block(c, r, 0x000000);
    for (int lens : {1, 8}) {
        block(lens + 1, 1, 0xFFFFFF);
        block(lens + 2, 2, 0xFFFFFF);
    }
}

void wow_burst(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Only the path is stretched: Cairo keeps a path across cairo_restore but drops the scale, so
    // what is painted afterwards is not distorted.
    cairo_scale(cr, 1.25, 1);
    paint::star_path(cr, 0, 0, 56, 40, 12, deg(8));
    cairo_restore(cr);
    fill_vgrad(cr, h / 2 - 56, h / 2 + 56, 0xFFEB3B, 0xFF6D00, 4);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 + 2);
    cairo_rotate(cr, deg(-8));
    paint::text(cr, "WOW", "Bebas Neue", 62, 0, 0, 0xFF1744, 5);
    cairo_restore(cr);
}

void nacho(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2 + 6;
    cairo_move_to(cr, cx - 6, cy - 58);
    cairo_curve_to(cr, cx + 6, cy - 62, cx + 20, cy - 40, cx + 60, cy + 36);
    cairo_curve_to(cr, cx + 64, cy + 48, cx + 50, cy + 48, cx + 20, cy + 44);
    cairo_curve_to(cr, cx, cy + 52, cx - 30, cy + 40, cx - 56, cy + 46);
    cairo_curve_to(cr, cx - 68, cy + 46, cx - 66, cy + 36, cx - 58, cy + 26);
    cairo_close_path(cr);
    fill_vgrad(cr, cy - 60, cy + 50, 0xFFD54F, 0xF57C00, 4);
    // The fixed seed gives the same number sequence on each bake.
    paint::Rng rng(2323);
    paint::rgb(cr, 0xD84315, 0.8);
    for (int i = 0; i < 26; ++i) {
        // t is the height and u shrinks with it, which keeps the crumbs inside the triangle. At t
        // = 0.5, u stays below 0.5, so x runs from cx - 22 to cx + 22 before the jitter.
        const double t = rng.next(), u = rng.next() * (1 - t);
        // Without a new sub-path, cairo_arc would join each dot to the previous one with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - 44 + 88 * (u + t / 2) + rng.range(-4, 4), cy + 36 - 86 * t, rng.range(1.5, 3.2), 0, 2 * kPi);
    }
    // One fill for all dots, so overlapping ones do not darken under the 0.8 alpha.
    cairo_fill(cr);
    paint::shine(cr, cx - 8, cy - 16, 10, 22, 0.5);
}

void pew_can(cairo_t* cr, double w, double h) {
    // top and bot are the outer edges of the end ellipses, which are centred 8 further in; the
    // body spans only the distance between those centres.
    const double cx = w / 2, top = 14, bot = h - 14, rx = 36;
    paint::rounded_rect(cr, cx - rx, top + 8, 2 * rx, bot - top - 16, 12);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - rx, 0, cx + rx, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.05, 0.45, 0.1);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.45, 1.0, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.4, 0.08);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double y : {top + 8.0, bot - 8.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        // The unit circle becomes a 32 x 8 ellipse; restoring before the outline keeps its line
        // evenly thick.
        cairo_scale(cr, rx - 4, 8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint::fill_outline(cr, 0xCFD8DC, 3.5);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, h / 2);
    cairo_rotate(cr, deg(-80));
    paint::text(cr, "PEW", "Bebas Neue", 52, 0, 0, 0xFFFFFF, 4);
    cairo_restore(cr);
}

void three_sixty(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.45, 1);
    // Sweeps 320 degrees and leaves a gap from 160 to 200, at the left of the ring.
    cairo_arc(cr, 0, 0, 44, deg(200), deg(520));
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::outlined_stroke(cr, 0x00E5FF, 7, 14);
    // The ring's end at 160 degrees, with the 1.45 stretch repeated by hand because the scale is
    // already undone: about cx - 60, cy + 15.
    const double ax = cx + 1.45 * 44 * std::cos(deg(160)), ay = cy + 44 * std::sin(deg(160));
    cairo_move_to(cr, ax - 14, ay - 12);
    cairo_line_to(cr, ax + 12, ay - 14);
    cairo_line_to(cr, ax - 2, ay + 12);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x00E5FF, 4);
    paint::text(cr, "360", "Bebas Neue", 70, cx, cy - 4, 0xFFEB3B, 5);
    paint::text(cr, "NOSCOPE", "Bebas Neue", 24, cx, cy + 34, 0xFFFFFF, 3);
}

void eye_triangle(cairo_t* cr, double w, double h) {
    // The gradient reaches 70 above the centre but only 35 below, so the centre sits 14 low: 19 to
    // 124 on the 150 high frame.
    const double cx = w / 2, cy = h / 2 + 14;
    tri_path(cr, cx, cy, 70, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_vgrad(cr, cy - 70, cy + 35, 0x9CCC65, 0x33691E, 5);
    cairo_move_to(cr, cx - 30, cy - 4);
    cairo_curve_to(cr, cx - 10, cy - 24, cx + 10, cy - 24, cx + 30, cy - 4);
    cairo_curve_to(cr, cx + 10, cy + 14, cx - 10, cy + 14, cx - 30, cy - 4);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0xFFFFFF, 3.5);
    cairo_arc(cr, cx, cy - 4, 9, 0, 2 * kPi);
    paint::fill_outline(cr, 0x2E7D32, 3);
    cairo_arc(cr, cx, cy - 4, 4, 0, 2 * kPi);
    paint::rgb(cr, paint::kInk);
    cairo_fill(cr);
    paint::shine(cr, cx - 18, cy - 34, 8, 14, 0.6);
}

// The table fills this by position, so the field order matters. A row without an emoji must have a
// draw function, as it is called unchecked.
struct Sticker {
    const char* name;
    int w, h;
    const char* emoji;                       // or
    void (*draw)(cairo_t*, double, double);  // a drawn sticker
    double emoji_size = 0;                   // 0: the frame's shorter side less the rim
};

const Sticker kStickers[] = {
    {"8", 160, 90, nullptr, pixel_shades},   {"9", 160, 150, "🎩", nullptr},      {"11", 184, 150, nullptr, wow_burst},
    {"23", 170, 152, nullptr, nacho},        {"24", 110, 170, nullptr, pew_can}, {"27", 160, 130, "💵", nullptr},
    {"31", 160, 150, "🐸", nullptr},          {"38", 150, 160, "🔥", nullptr},     {"39", 184, 144, nullptr, three_sixty},
    {"41", 160, 150, nullptr, eye_triangle}, {"43", 140, 160, "⚡", nullptr},     {"71", 184, 184, "⭐", nullptr, 130},
};

// Captures the row by value, so the function stored in the catalogue does not depend on the
// reference passed in.
DrawFn sticker_fn(const Sticker& s) {
    return [s](cairo_t* cr, int, int w, int h) {
        sticker(cr, [&](cairo_t* c) {
            if (s.emoji)
                paint::emoji(c, s.emoji, w / 2.0, h / 2.0, s.emoji_size > 0 ? s.emoji_size : std::min(w, h) - 30.0);
            else
                s.draw(c, w, h);
        });
    };
}

}  // namespace

void add_sticker_art(Catalogue& c) {
    for (const auto& s : kStickers)
        c.sprites.push_back(sprite(s.name, 1, s.w, s.h, s.w / 2.0, s.h / 2.0, sticker_fn(s)));
}

}  // namespace bake::scr
