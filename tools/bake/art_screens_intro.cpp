// Intro art (sIntro, all frames one size, origin at the eye): 0..5 the halves of three triangular
// bands that pop in around the eye (0, 1 outermost), 6 the plate round the eye socket, 7 a rotating
// ray glow, 8 the backdrop (398 px tall, drawn to screen height), 9 and 10 the title and its plate.
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

constexpr int kSize = 800;
constexpr double kHole = 122;  // the eye sphere is 128 px in radius at this art's scale
// The socket plate: its sides 136 px from the eye, clear of the sphere, its corners rounded so
// that it stays within the screen's width while the eye is at its largest (6 g, drawn at about
// 1.5 of this art's scale, from 2 s when the plate turns white until the eye shrinks).
constexpr double kPlateIn = 136, kPlateRound = 56;
// Circumradii of the bands' triangles. The innermost band starts under the plate, so it meets
// the plate's rounded corners without a gap.
constexpr double kBands[4] = {214, 318, 354, 390};

struct Band {
    std::uint32_t c0, c1;
};
constexpr Band kBandColours[3] = {{0xFFE57F, 0xFF8F00}, {0xFF80AB, 0xAD1457}, {0x84FFFF, 0x00838F}};

// Half (side -1 left, +1 right) of the band between two triangles of circumradius rin and rout.
void half_band(cairo_t* cr, double rin, double rout, double side) {
    const double k = std::sqrt(3.0) / 2;
    cairo_move_to(cr, 0, -rout);
    cairo_line_to(cr, side * rout * k, rout / 2);
    cairo_line_to(cr, 0, rout / 2);
    cairo_line_to(cr, 0, rin / 2);
    cairo_line_to(cr, side * rin * k, rin / 2);
    cairo_line_to(cr, 0, -rin);
    cairo_close_path(cr);
}

void draw_piece(cairo_t* cr, int i) {
    // Integer division pairs the pieces: 0 and 1 give band 2, 2 and 3 band 1, 4 and 5 band 0.
    const int band = 2 - i / 2;  // pieces 0, 1 are the outermost band
    const double side = (i % 2) ? 1 : -1;
    const double rin = kBands[band], rout = kBands[band + 1];
    half_band(cr, rin, rout, side);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    linear(cr, side * rout * 0.3, -rout, -side * rout * 0.2, rout / 2, kBandColours[band].c0, kBandColours[band].c1);
    cairo_fill_preserve(cr);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // a gloss line along the middle of the band's slope
    const double k = std::sqrt(3.0) / 2, r = (rin + rout) / 2;
    // The line keeps to the slope, which drops about 28 px over the first 16, and stops 70 percent
    // of the way down. In the outermost band r is 372, so the right half's line ends near (226,
    // 19).
    cairo_move_to(cr, side * 16, -r + 28);
    cairo_line_to(cr, side * r * k * 0.7, -r + r * 1.5 * 0.7);
    paint::rgb(cr, 0xFFFFFF, 0.5);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// An upright triangle whose sides lie `in` from the centre, its corners rounded to radius `round`:
// the triangle of inradius in - round, grown by round all round.
void rounded_tri_path(cairo_t* cr, double in, double round) {
    const double r = 2 * (in - round);  // that triangle's circumradius
    cairo_new_sub_path(cr);
    for (int k = 0; k < 3; ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 3;  // towards corner k, the apex first
        cairo_arc(cr, r * std::cos(a), r * std::sin(a), round, a - kPi / 3, a + kPi / 3);
    }
    cairo_close_path(cr);
}

void draw_socket_plate(cairo_t* cr) {
    rounded_tri_path(cr, kPlateIn, kPlateRound);
    cairo_arc(cr, 0, 0, kHole, 0, 2 * kPi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    linear(cr, -60, -2 * kPlateIn, 60, kPlateIn, 0x9CCC65, 0x2E5E1A);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_pattern_t* rim = cairo_pattern_create_radial(0, 0, kHole, 0, 0, kHole + 26);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0);
    cairo_set_source(cr, rim);
    cairo_paint(cr);
    cairo_pattern_destroy(rim);
    rounded_tri_path(cr, kPlateIn - 11, kPlateRound - 11);
    paint::rgb(cr, 0x1B3A0E, 0.35);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    paint::shine(cr, -70, -90, 30, 60, 0.35);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_tri_path(cr, kPlateIn, kPlateRound);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, kHole, 0, 2 * kPi);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void draw_glow(cairo_t* cr) {
    cairo_push_group(cr);
    paint::rgb(cr, 0xFFFFFF, 0.8);
    for (int i = 0; i < 16; ++i) {
        // Half widths cycle through 5, 8 and 11 degrees. The rays are 22.5 degrees apart and
        // neighbours take up at most 19, so they never touch.
        const double a = 2 * kPi * i / 16, d = deg(5 + 3 * (i % 3));
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 170, a - d, a + d);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 10, 0, 0, 170);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    glow(cr, 0, 0, 90, 0xFFFFFF, 0.7);
}

void draw_backdrop(cairo_t* cr) {
    const double w = 640, h = 398;
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, -20, 10, 0, -20, 330);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.75);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 1.0, 0.45, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.28, 0.1, 0.5);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    paint::rgb(cr, 0xFFFFFF, 0.14);
    for (int i = 0; i < 36; i += 2) {
        cairo_move_to(cr, 0, -20);
        // A radius of 500 passes the farthest corner, about 388 px from the rays' centre; the clip
        // trims the rest.
        cairo_arc(cr, 0, -20, 500, 2 * kPi * i / 36, 2 * kPi * (i + 1) / 36);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    paint::rgb(cr, 0x000000, 0.10);
    for (double y = -h / 2 + 5; y < h / 2; y += 10)
        for (double x = -w / 2 + 5 + std::fmod(y + h, 20) / 2; x < w / 2; x += 10) {
            // Dots grow from nothing at the rays' centre to 3.6 px at a distance of 330, under
            // half the spacing, so they stay separate.
            const double r = 3.6 * clamp01(std::hypot(x, (y + 20) * 1.6) / 330);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
        }
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_title_plate(cairo_t* cr) {
    cairo_save(cr);
    cairo_scale(cr, 3.3, 1);
    paint::star_path(cr, 0, 0, 96, 66, 18, deg(5));
    // Restored before the outline, which would otherwise be 3.3 times thicker at the sides.
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fill_vgrad(cr, -96, 96, 0xFF5252, 0x8E0038, 7);
    paint::shine(cr, 0, -40, 200, 22, 0.35);
}

void draw_title(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, deg(-4));
    paint::text(cr, "FIZZARO", "Bebas Neue", 172, 7, 9, 0x000000, 9, 0x000000);
    paint::select_font(cr, "Bebas Neue");
    cairo_set_font_size(cr, 172);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "FIZZARO", &e);
    // Subtracting the bearings centres the visible letters, not the text's starting point, on the
    // origin. The gradient below relies on this, running from -height / 2 to height / 2.
    cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
    cairo_text_path(cr, "FIZZARO");
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Stroked before the fill, which covers the inner half and leaves a 7 px rim.
    cairo_stroke_preserve(cr);
    linear(cr, 0, -e.height / 2, 0, e.height / 2, 0xFFFDE7, 0xFFC400);
    cairo_fill(cr);
    cairo_restore(cr);
}

void draw_intro(cairo_t* cr, int frame, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    if (frame < 6)
        draw_piece(cr, frame);
    else if (frame == 6)
        draw_socket_plate(cr);
    else if (frame == 7)
        draw_glow(cr);
    else if (frame == 8)
        draw_backdrop(cr);
    else if (frame == 9)
        draw_title(cr);
    else
        draw_title_plate(cr);
}

}  // namespace

void add_intro_art(Catalogue& c) {
    c.sprites.push_back(sprite("sIntro", 11, kSize, kSize, kSize / 2.0, kSize / 2.0, draw_intro));
}

}  // namespace bake::scr
