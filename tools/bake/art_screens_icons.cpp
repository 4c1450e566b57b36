// The main-screen button row (sIcon): dark glossy triangles with a white symbol, the white tint
// layers the game colours over them, and the share glint. Up triangles are centred on the origin;
// down triangles sit 56 px higher, where the row places their hit triangles (circumradius 110).
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

// Bakes one sprite from a table of nine shapes: frames 0 to 8 are finished buttons, 9 to 17 their
// tint layers in the same order, and 18 the glint. A shape pairs a triangle direction with a
// function that draws its symbol around the symbol's own origin. The button and tint code both
// move that origin to symbol_y and call the same function for shadow, picture and cut-out, so the
// layers line up when the game stacks them.
constexpr double kR = 104;      // drawn circumradius: a small gap inside the 110 hit triangle
constexpr double kDownY = -56;  // centroid of a down triangle relative to the origin

// A triangle with rounded corners; rc is the corner radius.
void round_tri(cairo_t* cr, double cx, double cy, double r, double dir, double rc) {
    // A circle touching both sides of a 60 degree corner has its centre 2 * rc from the point, so
    // the sides stay where a sharp triangle of radius r has them. With r = 104 and rc = 12 the
    // centres are 80 out and the tips reach 92. The radius must exceed 2 * rc.
    const double inner = r - 2 * rc;
    const double base = dir > 0 ? -90 : 90;
    cairo_new_sub_path(cr);
    for (int k = 0; k < 3; ++k) {
        const double a = deg(base + 120 * k);
        // Each arc turns 120 degrees, and Cairo joins it to the previous one with a straight line,
        // which forms the side.
        cairo_arc(cr, cx + inner * std::cos(a), cy + inner * std::sin(a), rc, a - deg(60), a + deg(60));
    }
    cairo_close_path(cr);
}

// A white stroke with an ink rim along the current path; clears it.
void stroke_ol(cairo_t* cr, double w) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::outlined_stroke(cr, 0xFFFFFF, w, w + 8);
}

void white(cairo_t* cr) {
    paint::fill_outline(cr, 0xFFFFFF, 4);
}

void cart(cairo_t* cr) {
    cairo_save(cr);  // drawn a little smaller and to the right, so the handle stays on the button
    cairo_translate(cr, 5, 3);
    cairo_scale(cr, 0.86, 0.86);
    cairo_move_to(cr, -52, -30);
    cairo_line_to(cr, -40, -30);
    cairo_line_to(cr, -26, 14);
    cairo_line_to(cr, 30, 14);
    // The frame is stroked before the basket, which then covers the part that runs behind it.
    stroke_ol(cr, 7);
    cairo_move_to(cr, -38, -22);
    cairo_line_to(cr, 40, -22);
    cairo_line_to(cr, 32, 6);
    cairo_line_to(cr, -29, 6);
    cairo_close_path(cr);
    white(cr);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 3);
    for (int i = 1; i < 4; ++i) {
        const double x = -34 + 18 * i;
        cairo_move_to(cr, x, -20);
        // The offset is 1.5, 0 and -1.5 for the three bars, so the outer ones lean inwards with
        // the basket's sides.
        cairo_line_to(cr, x - 1.5 * (i - 2), 5);
    }
    cairo_move_to(cr, -34, -8);
    cairo_line_to(cr, 36, -8);
    cairo_stroke(cr);
    for (double x : {-18.0, 22.0}) {
        cairo_arc(cr, x, 27, 8, 0, 2 * kPi);
        white(cr);
    }
    cairo_restore(cr);
}

void hanger(cairo_t* cr) {
    // The hook sweeps 250 degrees, from the lower left over the top to the lower right, leaving
    // its opening at the bottom.
    cairo_arc(cr, 0, -26, 10, deg(150), deg(400));
    cairo_line_to(cr, 0, -8);
    cairo_line_to(cr, 44, 20);
    cairo_line_to(cr, -44, 20);
    cairo_close_path(cr);
    stroke_ol(cr, 7);
}

void info_i(cairo_t* cr) {
    cairo_arc(cr, 0, -27, 10, 0, 2 * kPi);
    white(cr);
    cairo_move_to(cr, -14, -12);
    cairo_line_to(cr, 8, -12);
    cairo_line_to(cr, 8, 22);
    cairo_line_to(cr, 16, 22);
    cairo_line_to(cr, 16, 32);
    cairo_line_to(cr, -16, 32);
    cairo_line_to(cr, -16, 22);
    cairo_line_to(cr, -8, 22);
    cairo_line_to(cr, -8, -2);
    cairo_line_to(cr, -14, -2);
    cairo_close_path(cr);
    white(cr);
}

void crown(cairo_t* cr) {
    const double pts[][2] = {{-36, 22}, {36, 22}, {42, -20}, {20, 0}, {0, -30}, {-20, 0}, {-42, -20}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    white(cr);
    for (const auto& p : {std::pair{42.0, -20.0}, {0.0, -30.0}, {-42.0, -20.0}}) {
        cairo_arc(cr, p.first, p.second - 4, 6, 0, 2 * kPi);
        paint::fill_outline(cr, 0xFFD23F, 3.5);
    }
    // The band is laid over the crown's lower edge, and the gems follow so that they sit on top of
    // it.
    paint::rounded_rect(cr, -38, 12, 76, 12, 3);
    white(cr);
    for (double x : {-20.0, 0.0, 20.0}) {
        cairo_arc(cr, x, 18, 3.5, 0, 2 * kPi);
        paint::fill_outline(cr, x == 0 ? 0xE53935 : 0x2F80ED, 2);
    }
}

void camera(cairo_t* cr) {
    // The raised part goes first, so the camera's body hides its lower end from y = -20 down.
    paint::rounded_rect(cr, -16, -30, 32, 16, 4);
    white(cr);
    paint::rounded_rect(cr, -40, -20, 80, 50, 9);
    white(cr);
    cairo_arc(cr, 0, 5, 18, 0, 2 * kPi);
    paint::fill_outline(cr, 0x2A3550, 4);
    cairo_arc(cr, 0, 5, 10, 0, 2 * kPi);
    paint::fill_outline(cr, 0x4C6CB0, 3);
    paint::shine(cr, -4, 0, 6, 4, 0.9);
    paint::rounded_rect(cr, 24, -14, 9, 6, 2);
    paint::fill_outline(cr, 0xFFD23F, 2.5);
}

void speaker(cairo_t* cr, bool on) {
    cairo_move_to(cr, -38, -12);
    cairo_line_to(cr, -22, -12);
    cairo_line_to(cr, -4, -30);
    cairo_line_to(cr, -4, 30);
    cairo_line_to(cr, -22, 12);
    cairo_line_to(cr, -38, 12);
    cairo_close_path(cr);
    white(cr);
    if (on) {
        for (double r : {16.0, 30.0}) {
            // Without a new sub-path, any current point would be tied to the arc's start by a
            // line. The two waves are stroked one at a time, each with its own rim.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 2, 0, r, deg(-45), deg(45));
            stroke_ol(cr, 6);
        }
        return;
    }
    cairo_move_to(cr, 12, -12);
    cairo_line_to(cr, 36, 12);
    cairo_move_to(cr, 36, -12);
    cairo_line_to(cr, 12, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both bars go into one stroke call, so the ink rim of one does not cut across the red of the
    // other.
    paint::outlined_stroke(cr, 0xFF4B3E, 7, 15);
}

void phone(cairo_t* cr, bool on) {
    paint::rounded_rect(cr, -17, -31, 34, 62, 7);
    white(cr);
    paint::rounded_rect(cr, -11, -23, 22, 40, 3);
    paint::fill_outline(cr, 0x2A3550, 2.5);
    cairo_arc(cr, 0, 24, 3, 0, 2 * kPi);
    paint::fill_outline(cr, 0x2A3550, 0);
    // On adds a zigzag at either side and returns; off falls through to the red bar, which must
    // come last to cross the whole phone.
    if (on) {
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, s * 28, -20);
            cairo_line_to(cr, s * 36, -10);
            cairo_line_to(cr, s * 28, 0);
            cairo_line_to(cr, s * 36, 10);
            cairo_line_to(cr, s * 28, 20);
            stroke_ol(cr, 5);
        }
        return;
    }
    cairo_move_to(cr, -30, -30);
    cairo_line_to(cr, 30, 30);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::outlined_stroke(cr, 0xFF4B3E, 7, 15);
}

struct Shape {
    double dir;  // 1 up, -1 down
    // A plain function pointer, so table entries may be named functions or lambdas without
    // captures; the lambdas fix the on or off argument.
    void (*symbol)(cairo_t*);
};

// The position in this table is the frame number, and position plus 9 is the tint frame.
// Reordering it renumbers the frames, and share_glint relies on the camera being entry 4.
const Shape kShapes[9] = {
    {1, cart},
    {1, hanger},
    {-1, info_i},
    {-1, crown},
    {-1, camera},
    {1, [](cairo_t* cr) { speaker(cr, false); }},
    {1, [](cairo_t* cr) { speaker(cr, true); }},
    {1, [](cairo_t* cr) { phone(cr, false); }},
    {1, [](cairo_t* cr) { phone(cr, true); }},
};

double centre_y(const Shape& s) {
    return s.dir > 0 ? 0 : kDownY;
}
double symbol_y(const Shape& s) {
    // Moves the symbol 8 px towards the base, where the triangle is wider: to y = 8 in an up
    // triangle and -64 in a down one.
    return centre_y(s) + 8 * s.dir;
}

void gloss_path(cairo_t* cr, const Shape& s) {
    const double cy = centre_y(s);
    cairo_save(cr);
    // The ellipse is centred 40 px towards the tip and reaches 46 either way, from 86 on the tip
    // side to 6 past the centre. The gradients that fill it use those same two limits.
    cairo_translate(cr, 0, cy - s.dir * 40);
    cairo_scale(cr, 90, 46);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void button_art(cairo_t* cr, const Shape& s) {
    const double cy = centre_y(s);
    round_tri(cr, 0, cy, kR, s.dir, 12);
    fill_vgrad(cr, cy - kR, cy + kR, 0x40486A, 0x12141E, 5);
    cairo_save(cr);
    // Clipping 6 px inside the edge keeps the gloss and the thin inner line off the ink outline.
    round_tri(cr, 0, cy, kR - 6, s.dir, 9);
    cairo_clip(cr);
    gloss_path(cr, s);
    linear(cr, 0, cy - s.dir * 86, 0, cy + s.dir * 6, 0xFFFFFF, 0xFFFFFF, 0.45, 0.05);
    cairo_fill(cr);
    round_tri(cr, 0, cy, kR - 9, s.dir, 8);
    paint::rgb(cr, 0xFFFFFF, 0.25);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 3, symbol_y(s) + 4);
    // Used as a mask, the grouped symbol contributes only its alpha, so the shadow is one flat
    // shade even where the symbol's parts overlap.
    cairo_push_group(cr);
    s.symbol(cr);
    cairo_pattern_t* shadow = cairo_pop_group(cr);
    paint::rgb(cr, 0x000000, 0.35);
    cairo_mask(cr, shadow);
    cairo_pattern_destroy(shadow);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, symbol_y(s));
    s.symbol(cr);
    cairo_restore(cr);
}

// The layer the game tints: the triangle's face minus the symbol, thinner under the gloss.
void tint_layer(cairo_t* cr, const Shape& s) {
    const double cy = centre_y(s);
    round_tri(cr, 0, cy, kR - 2.5, s.dir, 11);
    linear(cr, 0, cy - s.dir * kR, 0, cy + s.dir * kR / 2, 0xFFFFFF, 0xFFFFFF, 0.92, 0.78);
    cairo_fill(cr);
    // The symbol is captured before the operator changes, so that it draws normally inside the
    // group. Popping the group also undoes the translation, and the gloss below is placed in the
    // button's own coordinates.
    cairo_push_group(cr);
    cairo_translate(cr, 0, symbol_y(s));
    s.symbol(cr);
    cairo_pattern_t* cut = cairo_pop_group(cr);
    // From here painting erases in proportion to the source's alpha and its colour has no effect:
    // the gloss removes up to 45 percent, and opaque parts of the symbol are cut out completely.
    // The normal operator is put back at the end.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    gloss_path(cr, s);
    linear(cr, 0, cy - s.dir * 86, 0, cy + s.dir * 6, 0xFFFFFF, 0xFFFFFF, 0.45, 0.0);
    cairo_fill(cr);
    paint::rgb(cr, 0x000000);
    cairo_mask(cr, cut);
    cairo_pattern_destroy(cut);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// A four-point glint on the camera lens of the share button.
void share_glint(cairo_t* cr) {
    // Sits at (-8, -2) in the camera symbol's coordinates, up and left of the lens centre at (0,
    // 5) but within its 18 px radius.
    const double x = -8, y = symbol_y(kShapes[4]) - 2;
    glow(cr, x, y, 34, 0xFFFFFF, 0.55);
    paint::star_path(cr, x, y, 30, 4.5, 4);
    paint::rgb(cr, 0xFFFFFF);
    cairo_fill(cr);
    paint::star_path(cr, x, y, 15, 3, 4, deg(45));
    paint::rgb(cr, 0xFFFFFF, 0.85);
    cairo_fill(cr);
}

void draw_icon(cairo_t* cr, int frame, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // Frame 13, for example, is the tint layer of entry 4, the camera. The count of 19 registered
    // below is two passes over the table plus the glint, so a new shape changes these limits too.
    if (frame < 9) {
        button_art(cr, kShapes[frame]);
    } else if (frame < 18) {
        tint_layer(cr, kShapes[frame - 9]);
    } else {
        share_glint(cr);
    }
}

}  // namespace

void add_icon_art(Catalogue& c) {
    c.sprites.push_back(sprite("sIcon", 19, 204, 236, 102, 118, draw_icon));
}

}  // namespace bake::scr
