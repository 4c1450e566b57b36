// Skin background pictures: the frozen castle (skin 5) and its snowflake, the seamless star tile
// (skin 6), and the mystery journal page with its ring of ten signs and the pointer that lights
// them (skin 7). The journal leaves its sign ring open so the ray burst under it shows through.
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

// Paints the scenery pictures with cairo, back to front, so that later shapes cover the parts of
// earlier ones that should not show. add_scenery_art at the end registers the sprites with their
// frame counts, sizes and draw functions, and many coordinates here count on exactly those sizes.
// Scattered detail comes from generators seeded with constants, so no random state passes from one
// picture to another. The context carries path, colour, dash and fill rule from step to step:
// rune, for instance, leaves a path for its caller to stroke.
void castle_sky(cairo_t* cr, int w, int h) {
    // The ramp ends at 80% of the height (y = 400 for h = 500); below that cairo pads with the
    // palest stop.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h * 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.08, 0.12, 0.36);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.3, 0.55, 0.85);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.93, 1.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    const std::uint32_t aurora[3] = {0x69F0AE, 0x18FFFF, 0xFF80DF};
    for (int b = 0; b < 3; ++b) {
        // Each band runs from 10 pixels outside the left edge to 10 outside the right, which hides
        // its cut ends. The phase b * 1.7 keeps the three waves from running parallel, and the
        // widths shrink 26, 20, 14.
        cairo_move_to(cr, -10, 90 + 30 * b);
        for (int x = -10; x <= w + 10; x += 10) cairo_line_to(cr, x, 90 + 30 * b + 22 * std::sin(x / 45.0 + b * 1.7));
        paint::rgb(cr, aurora[b], 0.22);
        cairo_set_line_width(cr, 26 - 6 * b);
        cairo_stroke(cr);
    }
    paint::Rng rng(505);
    for (int i = 0; i < 70; ++i) {
        paint::rgb(cr, 0xFFFFFF, rng.range(0.4, 1));
        cairo_arc(cr, rng.range(0, w), rng.range(0, h * 0.45), rng.range(0.5, 1.6), 0, 2 * kPi);
        cairo_fill(cr);
    }
    glow(cr, 236, 70, 60, 0xE1F5FE, 0.5);
    cairo_arc(cr, 236, 70, 22, 0, 2 * kPi);
    paint::fill_outline(cr, 0xF5FBFF, 3);
}

// A jagged ridge as one closed shape: every step adds a peak 20 to 90 above base and a dip 0 to 20
// above it. Peaks are at least 30 apart and a dip lies at most 26 past its peak, so the ridge
// never doubles back on itself. Both sides fall outside the picture.
void mountains(cairo_t* cr, int w, double base, std::uint32_t c, std::uint64_t seed) {
    paint::Rng rng(seed);
    cairo_move_to(cr, -10, base + 60);
    for (double x = -10; x < w + 40; x += rng.range(30, 55)) {
        cairo_line_to(cr, x, base - rng.range(20, 90));
        cairo_line_to(cr, x + rng.range(14, 26), base - rng.range(0, 20));
    }
    cairo_line_to(cr, w + 40, base + 60);
    cairo_close_path(cr);
    paint::fill_outline(cr, c, 3);
}

// Body first, roof second: the roof starts 2 pixels below the body's top and overhangs it by 6 on
// each side, covering the joint. roof is the height of the cone above top, so the tip is at top -
// roof.
void tower(cairo_t* cr, double cx, double w, double top, double bottom, double roof) {
    cairo_rectangle(cr, cx - w / 2, top, w, bottom - top);
    fill_vgrad(cr, top, bottom, 0xE3F6FF, 0x86C9EE, 3.5);
    cairo_move_to(cr, cx - w / 2 - 6, top + 2);
    cairo_line_to(cr, cx, top - roof);
    cairo_line_to(cr, cx + w / 2 + 6, top + 2);
    cairo_close_path(cr);
    fill_vgrad(cr, top - roof, top, 0x8FD3FF, 0x2E6DB4, 3.5);
    cairo_move_to(cr, cx - 2, top - roof + 10);
    cairo_line_to(cr, cx - w / 4, top - 2);
    paint::rgb(cr, 0xFFFFFF, 0.6);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    paint::rounded_rect(cr, cx - 4, top + 16, 8, 14, 4);
    paint::fill_outline(cr, 0xFFF59D, 2.5);
}

// Drawn back to front in fixed coordinates: outer towers, inner towers, the wall across their
// feet, then the middle tower in front of the wall and the gate on it. Changing the order would
// put tower bodies over the battlements.
void castle(cairo_t* cr) {
    const double wall_top = 318, ground = 408;
    tower(cr, 70, 26, 290, ground, 40);
    tower(cr, 230, 26, 290, ground, 40);
    tower(cr, 108, 32, 240, ground, 54);
    tower(cr, 192, 32, 240, ground, 54);
    cairo_move_to(cr, 56, ground);
    cairo_line_to(cr, 56, wall_top);
    // Each 16 pixel step is 8 of gap and 8 of raised stone. Steps start at 56, 72, ... 232; the
    // last would end at 248, so the clamp cuts its stone to 4 pixels and the outline stays on the
    // wall's edge at 244.
    for (double x = 56; x < 244; x += 16) {
        cairo_line_to(cr, x + 8, wall_top);
        cairo_line_to(cr, x + 8, wall_top - 10);
        cairo_line_to(cr, std::min(x + 16, 244.0), wall_top - 10);
        cairo_line_to(cr, std::min(x + 16, 244.0), wall_top);
    }
    cairo_line_to(cr, 244, ground);
    cairo_close_path(cr);
    fill_vgrad(cr, wall_top, ground, 0xD6F1FF, 0x7BBDE6, 3.5);
    tower(cr, 150, 46, 180, ground, 76);
    cairo_move_to(cr, 132, ground);
    cairo_line_to(cr, 132, 370);
    // With y pointing down, the sweep from pi to 2 pi goes over the top. It starts at (132, 370),
    // exactly where the left jamb ended, and its crown is at 352.
    cairo_arc(cr, 150, 370, 18, kPi, 2 * kPi);
    cairo_line_to(cr, 168, ground);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x1E3A5F, 3.5);
    for (double x : {-46.0, 46.0}) {  // icicles along the wall
        for (int i = 0; i < 4; ++i) {
            // Centres come out at 86, 98, 110, 122 and 178, 190, 202, 214, so no icicle touches
            // the middle tower, which spans 127 to 173. The open triangles gather in one path and
            // the single fill below closes them.
            const double ix = 150 + x + (i - 1.5) * 12;
            cairo_move_to(cr, ix - 4, wall_top + 2);
            cairo_line_to(cr, ix, wall_top + 14 + 4 * (i % 2));
            cairo_line_to(cr, ix + 4, wall_top + 2);
        }
    }
    paint::rgb(cr, 0xFFFFFF, 0.9);
    cairo_fill(cr);
}

void draw_skin_backs(cairo_t* cr, int, int w, int h) {
    castle_sky(cr, w, h);
    mountains(cr, w, 330, 0xB3DDF5, 71);
    glow(cr, w / 2.0, 300, 150, 0xFFFFFF, 0.35);
    castle(cr);
    cairo_move_to(cr, -10, 420);
    // The snow reaches 10 pixels past the left, right and bottom edges, so its outline shows only
    // along the top curve.
    cairo_curve_to(cr, 80, 392, 200, 430, w + 10, 400);
    cairo_line_to(cr, w + 10, h + 10);
    cairo_line_to(cr, -10, h + 10);
    cairo_close_path(cr);
    fill_vgrad(cr, 395, h, 0xFFFFFF, 0xA7D8F5, 4);
    cairo_move_to(cr, -10, 462);
    cairo_curve_to(cr, 90, 440, 180, 480, w + 10, 452);
    paint::rgb(cr, 0x7FB8DC, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    paint::Rng rng(506);
    paint::rgb(cr, 0xFFFFFF, 0.85);
    for (int i = 0; i < 60; ++i) {
        // Without a new sub-path cairo would link each flake to the last one with a line. One fill
        // for all of them also keeps overlapping flakes from adding up their opacity.
        cairo_new_sub_path(cr);
        cairo_arc(cr, rng.range(0, w), rng.range(0, h), rng.range(0.8, 2.4), 0, 2 * kPi);
    }
    cairo_fill(cr);
}

// A tile that repeats seamlessly both ways (the game turns it by quarter turns per layer).
void draw_stars_tile(cairo_t* cr, int, int w, int h) {
    paint::Rng rng(6060);
    // Draws a shape nine times, shifted by a whole tile each way, so whatever leaves one edge
    // enters at the opposite one. A glow at x = 250 with radius 40 on a 256 tile also lands at -6
    // and fills 0 to 34. Shapes must reach less than one tile from their centre.
    auto wrapped = [&](double x, double y, auto&& fn) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) fn(x + dx * w, y + dy * h);
    };
    for (int i = 0; i < 7; ++i) {
        // Random values are drawn before wrapped is called; drawing them inside the callback would
        // make the nine copies differ and break the seam.
        const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(40, 90), a = rng.range(0.05, 0.12);
        wrapped(x, y, [&](double px, double py) { glow(cr, px, py, r, 0xFFFFFF, a); });
    }
    for (int i = 0; i < 90; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(0.6, 2.0), a = rng.range(0.5, 1);
        wrapped(x, y, [&](double px, double py) {
            paint::rgb(cr, 0xFFFFFF, a);
            cairo_arc(cr, px, py, r, 0, 2 * kPi);
            cairo_fill(cr);
        });
    }
    for (int i = 0; i < 7; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(6, 12);
        wrapped(x, y, [&](double px, double py) {
            glow(cr, px, py, r * 1.2, 0xFFFFFF, 0.5);
            paint::star_path(cr, px, py, r, r * 0.18, 4);
            paint::rgb(cr, 0xFFFFFF);
            cairo_fill(cr);
        });
    }
}

// Adds one made-up letter to the path inside a 12 by 14 cell with its top left at (x, y). Colour,
// line width and the stroke are left to cipher_lines.
void rune(cairo_t* cr, double x, double y, paint::Rng& rng) {
    const int strokes = 2 + static_cast<int>(rng.next() * 2);
    for (int s = 0; s < strokes; ++s) {
        cairo_move_to(cr, x + rng.range(0, 12), y + rng.range(0, 14));
        if (rng.next() < 0.4)
            cairo_arc(cr, x + 6, y + 7, rng.range(3, 6), rng.range(0, 6), rng.range(0, 6) + 2.5);
        else
            cairo_line_to(cr, x + rng.range(0, 12), y + rng.range(0, 14));
    }
}

// Reseeds on each call, so all frames of the page get the same letters in the same places. Cells
// are 17 apart and letters at most 12 wide, rows 24 apart.
void cipher_lines(cairo_t* cr, double top, int lines, int frame, std::uint64_t seed) {
    paint::Rng rng(seed);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int l = 0; l < lines; ++l)
        for (double x = 34 + rng.range(0, 20); x < 320; x += 17) {
            if (rng.next() < 0.15) continue;  // a gap between words
            // The random draw must stay on the left of the &&: it is then taken in every frame.
            // The other way round, the number of draws would depend on frame and the letters would
            // change as the page animates. A chosen cell is red in one frame of four: x = 51.3 on
            // row 1 gives 52 % 4 = 0, frame 0.
            const bool lit = rng.next() < 0.08 && static_cast<int>(x + l) % 4 == frame;
            rune(cr, x, top + l * 24, rng);
            paint::rgb(cr, lit ? 0xC62828 : 0x5D4037, lit ? 1 : 0.75);
            cairo_stroke(cr);
        }
}

void journal_page(cairo_t* cr, int frame, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_rectangle(cr, 0, 0, w, h);
    // Under the even-odd rule the circle inside the rectangle becomes a hole. The line cairo adds
    // from the rectangle's corner to the circle is retraced when the fill closes, so it has no
    // area.
    cairo_arc(cr, cx, cy, 178, 0, 2 * kPi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    paint::rgb(cr, 0xF3E2B3, 0.94);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_pattern_t* burn = cairo_pattern_create_radial(cx, cy, 200, cx, cy, 330);
    cairo_pattern_add_color_stop_rgba(burn, 0, 0.45, 0.3, 0.15, 0);
    cairo_pattern_add_color_stop_rgba(burn, 1, 0.45, 0.3, 0.15, 0.7);
    cairo_set_source(cr, burn);
    cairo_rectangle(cr, 0, 0, w, h);
    // The same hole again, or the scorched tint would cover the open ring. The winding rule is put
    // back afterwards because later fills share the context.
    cairo_arc(cr, cx, cy, 178, 0, 2 * kPi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_pattern_destroy(burn);
    cipher_lines(cr, 22, 3, frame, 77);
    cipher_lines(cr, h - 92, 3, frame, 78);
}

// The engraved wheel the ten signs stand on, with a dashed ring that creeps round.
void journal_wheel(cairo_t* cr, int frame, double cx, double cy) {
    paint::rgb(cr, 0x4E342E);
    // The 4 pixel strokes at 176 and 181 lie on either side of the page's cut edge at 178.
    for (double r : {100.0, 176.0, 181.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    }
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int k = 0; k < 10; ++k) {  // dividers between the signs
        // Signs sit at multiples of 36 degrees, so the half step of 18 puts each divider midway
        // between two.
        const double a = deg(18 + 36 * k);
        cairo_move_to(cr, cx + 102 * std::cos(a), cy + 102 * std::sin(a));
        cairo_line_to(cr, cx + 174 * std::cos(a), cy + 174 * std::sin(a));
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double dashes[] = {10, 8};
    cairo_set_dash(cr, dashes, 2, frame * 4.5);  // one dash period over the four frames
    cairo_arc(cr, cx, cy, 190, 0, 2 * kPi);
    paint::rgb(cr, 0x8D6E63);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The dash would otherwise carry over to the triangle below.
    cairo_set_dash(cr, nullptr, 0, 0);
    tri_path(cr, cx, cy + 8, 84, 1);
    paint::rgb(cr, 0x4E342E, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void draw_journal(cairo_t* cr, int frame, int w, int h) {
    journal_page(cr, frame, w, h);
    journal_wheel(cr, frame, w / 2.0, h / 2.0);
}

const char* const kSigns[10] = {"⭐", "🌙", "🔥", "🔑", "👑", "⚡", "🐟", "🍄", "🌀", "🏆"};

// Each sign is a die-cut glyph, so the lit one (tinted to black) reads as a silhouette on the ring.
void draw_sign(cairo_t* cr, int frame, int w, int h) {
    sticker(
        cr, [&](cairo_t* c) { paint::emoji(c, kSigns[frame % 10], w / 2.0, h / 2.0, 40); }, 4, 2.5);
}

// The pointer: a glowing sector of the sign ring around the sign it stands on (ring centre to
// its left, so that turning it with its angle keeps it on the ring).
// The ring's marker: a glow on the lit sign (at the origin) and an arrowhead outside the ring
// pointing in at it. The ring's centre is to the left (-x).
void draw_pointer(cairo_t* cr, int, int, int) {
    // Must equal the origin given for sBCL in add_scenery_art, since the glow is centred on it.
    const double sx = 46, sy = 60;
    paint::radial(cr, sx, sy, 44, 0xFFF8E1, 0.6, 0xFFF8E1, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, sx + 28, sy);
    cairo_line_to(cr, sx + 40, sy - 20);
    cairo_line_to(cr, sx + 40, sy + 20);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::fill_outline(cr, 0xFFC107, 4);
}

void draw_snowflake(cairo_t* cr, int, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    for (int k = 0; k < 6; ++k) {
        cairo_save(cr);
        // Points are transformed as they are added and the path is not part of the saved state, so
        // all six arms survive the restore and get one common stroke. Tips at 26 plus half the 8
        // pixel outline reach 30, within the 32 available.
        cairo_rotate(cr, k * kPi / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -26);
        for (double y : {-12.0, -20.0}) {
            cairo_move_to(cr, -7, y - 6);
            cairo_line_to(cr, 0, y);
            cairo_line_to(cr, 7, y - 6);
        }
        cairo_restore(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::outlined_stroke(cr, 0xFFFFFF, 4, 8, 0x1A3A6A);
    cairo_arc(cr, 0, 0, 5, 0, 2 * kPi);
    paint::fill_outline(cr, 0xE1F5FE, 2.5, 0x1A3A6A);
}

}  // namespace

void add_scenery_art(Catalogue& c) {
    c.sprites.push_back(sprite("sSkinBacks", 1, 300, 500, 150, 250, draw_skin_backs, false, 2));
    SpriteSpec stars = sprite("sStarsBack", 1, 256, 256, 128, 128, draw_stars_tile, false, 2);
    stars.extrude = true;  // tiled down the screen, one tile's edge against the next one's
    c.sprites.push_back(stars);
    // Four frames are required: cipher_lines lights cells by a remainder of 4, and the dashes move
    // 4.5 of their 18 pixel period per frame.
    c.sprites.push_back(sprite("sBillCipherBack", 4, 360, 600, 180, 300, draw_journal, false, 1.5));
    c.sprites.push_back(sprite("sBCsings", 10, 64, 64, 32, 32, draw_sign));
    c.sprites.push_back(sprite("sBCL", 1, 90, 120, 46, 60, draw_pointer));
    c.sprites.push_back(sprite("sSnowflake", 1, 64, 64, 32, 32, draw_snowflake));
}

}  // namespace bake::scr
