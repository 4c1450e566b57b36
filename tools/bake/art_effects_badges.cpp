// Badges and small icons: the backwards cap that lands on the granny, the triangle marks that pile up
// over the screen (drawn pale so the game's tint colours them), and the shop icons for those memes.
#include <cmath>

#include "art_effects.h"
#include "paint.h"

namespace bake::fx {
namespace {

// Side view of a cap worn backwards on a head facing right: the brim sticks out to the left.
void draw_cap(cairo_t* cr, int, int, int h) {
    // The crown's centre is right of the frame's middle to make room for the brim, which reaches
    // 52 to the left and so ends at x = 4.
    const double cx = 56, base = h - 14;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 20, base - 8);
    cairo_curve_to(cr, cx - 40, base - 10, cx - 52, base - 6, cx - 52, base + 2);
    cairo_curve_to(cr, cx - 40, base + 6, cx - 26, base + 4, cx - 14, base + 2);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x1E4FA8);
    cairo_new_path(cr);
    // Drawn after the brim so that it covers the brim's root. The curve peaks well below its
    // control points: with base at 50 the top is at 15.5, just under the button drawn later at 11.
    cairo_move_to(cr, cx - 32, base);
    cairo_curve_to(cr, cx - 34, 4, cx + 34, 4, cx + 32, base);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0xE3262E);
    cairo_new_path(cr);
    // The upper half circle is the opening at the band, and the strap drawn next closes it along
    // the bottom.
    cairo_arc(cr, cx + 22, base, 9, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x7A1016, 3);
    limb(cr, cx + 12, base - 1, cx + 32, base - 1, 4, 0x1E4FA8);
    paint::rgb(cr, paint::kInk, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx, 13);
    cairo_curve_to(cr, cx - 8, 24, cx - 10, 36, cx - 10, base - 2);
    cairo_move_to(cr, cx, 13);
    cairo_curve_to(cr, cx + 8, 24, cx + 10, 36, cx + 10, base - 6);
    cairo_stroke(cr);
    blob(cr, cx, 11, 5, 3.5, 0xE3262E, 2.5);
    paint::shine(cr, cx - 12, 24, 10, 7, 0.5);
}

void triangle(cairo_t* cr, double cx, double cy, double r) {
    // An inner radius of exactly half the outer one puts the three inner points on the middles of
    // the sides, so they come out straight. Another ratio would dent or bulge them.
    paint::star_path(cr, cx, cy, r, r * 0.5, 3);
}

// An all-seeing triangle: eye in the middle, rays in the corners; `fill` carries the body colour.
void eye_triangle(cairo_t* cr, double cx, double cy, double r, std::uint32_t fill, std::uint32_t inner) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    triangle(cr, cx, cy, r);
    paint::fill_outline(cr, fill, r * 0.09);
    triangle(cr, cx, cy + r * 0.02, r * 0.72);
    paint::rgb(cr, inner);
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.12);
    cairo_scale(cr, 1, 0.62);
    cairo_arc(cr, 0, 0, r * 0.3, 0, 2 * M_PI);
    // Restoring before the outline keeps its width even round the flattened eye.
    cairo_restore(cr);
    paint::fill_outline(cr, 0xFFFFFF, r * 0.06);
    blob(cr, cx, cy + r * 0.12, r * 0.13, r * 0.13, paint::kInk, 0);
    blob(cr, cx - r * 0.04, cy + r * 0.08, r * 0.04, r * 0.04, 0xFFFFFF, 0);
}

void draw_confirmed_mark(cairo_t* cr, int, int w, int h) {
    // A triangle standing on its side reaches r above its centre but only r / 2 below, so the
    // centre is lowered. Here it spans 12 to 78 of the 96 high frame.
    eye_triangle(cr, w / 2.0, h / 2.0 + 8, 44, 0xF2F2F2, 0xA8A8A8);
}

void draw_confirmed_rare_mark(cairo_t* cr, int, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0 + 2;
    // Centred at y = 50, the glow of radius 46 ends exactly at the bottom of the 96 high frame.
    // The triangle is smaller than in the plain mark so that the rays show round it.
    paint::radial(cr, cx, cy, 46, 0xFFFFFF, 0.95, 0xFFF6C0, 0);
    paint::star_path(cr, cx, cy, 44, 19, 12, 0.13);
    paint::rgb(cr, 0xFFFFFF, 0.7);
    cairo_fill(cr);
    eye_triangle(cr, cx, cy + 2, 34, 0xFFFFFF, 0xF2C230);
}

void draw_confirmed_icon(cairo_t* cr, int, int w, int h) {
    eye_triangle(cr, w / 2.0, h / 2.0 + 4, 88, 0x7FB46A, 0x4E7F3C);
    cairo_save(cr);
    // Moving the origin to the stamp's centre before turning lets the frame and the text tilt
    // together. The lowest corner comes to about 195 of 200, so a larger stamp or a steeper tilt
    // would soon be cut off.
    cairo_translate(cr, w / 2.0, h / 2.0 + 62);
    cairo_rotate(cr, deg(-8));
    paint::rounded_rect(cr, -84, -22, 168, 44, 6);
    paint::rgb(cr, 0xD92B1A, 0.92);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    paint::text(cr, "CONFIRMED", "Bebas Neue", 40, 0, 1, 0xD92B1A, 0);
    cairo_restore(cr);
}

void draw_swag_icon(cairo_t* cr, int, int w, int h) {
    const double cx = w / 2.0;
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 120);
    // The chain hangs to y = 172.5, midway between its ends, which is where the medallion is
    // centred.
    cairo_curve_to(cr, 40, 190, 160, 190, 170, 120);
    paint::outlined_stroke(cr, 0xF2C230, 8, 14);
    blob(cr, cx, 172, 18, 18, 0xF2C230);
    paint::text(cr, "$", "DejaVu Sans", 22, cx, 172, 0x8A6A10, 0);
    shades(cr, cx, 66, 164, deg(-6));
    paint::text(cr, "SWAG", "Bebas Neue", 66, cx, 124, 0xF2C230, 5);
    paint::star_path(cr, 170, 30, 14, 5, 4);
    paint::fill_outline(cr, 0xFFFFFF, 3);
    (void)h;
}

}  // namespace

// Each origin is half the frame's size, which puts it at the centre. The drawings mix positions
// taken from the frame with fixed lengths, so changing a size here means adjusting its draw
// function too.
void add_badge_art(Catalogue& c) {
    c.sprites.push_back(sprite("sCap", 1, 96, 64, 48, 32, draw_cap));
    c.sprites.push_back(sprite("sConfirmedMark", 1, 96, 96, 48, 48, draw_confirmed_mark));
    c.sprites.push_back(sprite("sConfirmedRareMark", 1, 96, 96, 48, 48, draw_confirmed_rare_mark));
    c.sprites.push_back(sprite("sConfirmed", 1, 200, 200, 100, 100, draw_confirmed_icon));
    c.sprites.push_back(sprite("sSwag", 1, 200, 200, 100, 100, draw_swag_icon));
}

}  // namespace bake::fx
