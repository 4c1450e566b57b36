// Share page art: the instant-photo frame whose window shows the share picture, the round share
// buttons and their icons (tinted by the page), the picture's frame overlay, and the two flares the
// info page adds. The polaroid window (-157, -200)..(157, 114) from its centre is left transparent.
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

void stroke_white(cairo_t* cr, double w, double ink = 8) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::outlined_stroke(cr, 0xFFFFFF, w, w + ink);
}

void draw_polaroid(cairo_t* cr, int, int w, int h) {
    // The window is placed from the sprite's centre, so on a 340 x 420 sprite it starts at 13, 10
    // and ends at 327, 324, which leaves a deep lower margin of 96.
    const double wx = w / 2.0 - 157, wy = h / 2.0 - 200, ww = 314, wh = 314;
    paint::rounded_rect(cr, 2, 2, w - 4, h - 4, 7);
    cairo_rectangle(cr, wx, wy, ww, wh);
    // Even-odd turns the inner rectangle into a hole, so the paper is filled around the window and
    // not over it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    linear(cr, 0, 0, w * 0.3, h, 0xFFFFFF, 0xEEE9DC);
    cairo_fill(cr);
    paint::Rng rng(3141);
    paint::rgb(cr, 0x8A7F66, 0.10);
    for (int i = 0; i < 500; ++i) {
        const double x = rng.range(4, w - 4), y = rng.range(4, h - 4);
        // Specks are 1.5 wide, so the margin of 2 keeps one that starts just left of or above the
        // window from reaching into it.
        if (x > wx - 2 && x < wx + ww + 2 && y > wy - 2 && y < wy + wh + 2) continue;
        cairo_rectangle(cr, x, y, 1.5, 1.5);
    }
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // the window's rim: a thin shadow on the paper only, never inside the window
    cairo_rectangle(cr, wx - 1.5, wy - 1.5, ww + 3, wh + 3);
    paint::rgb(cr, 0x000000, 0.35);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    linear(cr, 0, wy + wh + 2, 0, wy + wh + 14, 0x000000, 0x000000, 0.12, 0);
    cairo_rectangle(cr, 4, wy + wh + 2, w - 8, 12);
    cairo_fill(cr);
    paint::rounded_rect(cr, 2, 2, w - 4, h - 4, 7);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void icon_close(cairo_t* cr) {
    cairo_move_to(cr, -20, -20);
    cairo_line_to(cr, 20, 20);
    cairo_move_to(cr, 20, -20);
    cairo_line_to(cr, -20, 20);
    stroke_white(cr, 13);
}

void icon_retake(cairo_t* cr) {
    const double r = 24, cy = 2, end = deg(-25);
    // Runs clockwise from -7 to 260 degrees and leaves a gap at the upper right. The arrowhead
    // sits in it at -25, just before the arc's start.
    cairo_arc(cr, 0, cy, r, end + deg(18), end + deg(285));
    stroke_white(cr, 10);
    // the arrowhead points along the arc's counter-clockwise run at its open end
    const double px = r * std::cos(end), py = cy + r * std::sin(end);
    // t is the counter-clockwise tangent at that point and n points outwards from the centre. The
    // tip lies 16 along t, and the base corners 13 to either side and 4 back.
    const double tx = std::sin(end), ty = -std::cos(end), nx = std::cos(end), ny = std::sin(end);
    cairo_move_to(cr, px + tx * 16, py + ty * 16);
    cairo_line_to(cr, px + nx * 13 - tx * 4, py + ny * 13 - ty * 4);
    cairo_line_to(cr, px - nx * 13 - tx * 4, py - ny * 13 - ty * 4);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0xFFFFFF, 4);
}

// The tray is left open between x = -12 and 12 for the arrow's shaft. The head is stroked last, so
// its dark edge lies over the shaft.
void icon_share(cairo_t* cr) {
    cairo_move_to(cr, -12, -6);
    cairo_line_to(cr, -24, -6);
    cairo_line_to(cr, -24, 28);
    cairo_line_to(cr, 24, 28);
    cairo_line_to(cr, 24, -6);
    cairo_line_to(cr, 12, -6);
    stroke_white(cr, 8);
    cairo_move_to(cr, 0, 12);
    cairo_line_to(cr, 0, -24);
    stroke_white(cr, 9);
    cairo_move_to(cr, -14, -16);
    cairo_line_to(cr, 0, -32);
    cairo_line_to(cr, 14, -16);
    stroke_white(cr, 9);
}

void draw_share_buttons(cairo_t* cr, int frame, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    switch (frame) {
        case 0:
            cairo_arc(cr, 0, 0, 58, 0, 2 * kPi);
            fill_vgrad(cr, -58, 58, 0xFFFFFF, 0xCFCFCF, 5);
            paint::shine(cr, -6, -30, 36, 16, 0.7);
            break;
        case 1:
            icon_close(cr);
            break;
        case 2:
            icon_retake(cr);
            break;
        default:
            icon_share(cr);
            break;
    }
}

// One top corner's curls, drawn for the top-left corner and mirrored for the right; they stay in
// the corner's first 34 pixels, clear of the captions that lean toward it.
void flourish(cairo_t* cr) {
    cairo_move_to(cr, 3, 30);
    cairo_curve_to(cr, 6, 14, 14, 6, 30, 3);
    cairo_move_to(cr, 7, 24);
    cairo_curve_to(cr, 7, 30, 12, 32, 15, 28);
    cairo_curve_to(cr, 17, 25, 14, 22, 12, 24);
    cairo_move_to(cr, 24, 7);
    cairo_curve_to(cr, 30, 7, 32, 12, 28, 15);
    cairo_curve_to(cr, 25, 17, 22, 14, 24, 12);
    stroke_white(cr, 1.6, 2);
    paint::star_path(cr, 11, 11, 5, 2, 4);
    paint::fill_outline(cr, 0xFFF3B0, 1.2);
}

// The picture's frame: one thin line 3 pixels in from every edge (the title lines start 5 pixels
// in, the picture drawn at twice this size) and curls in the two top corners only, since the
// title lines sit in the bottom ones.
void draw_share_overlay(cairo_t* cr, int, int w, int h) {
    cairo_rectangle(cr, 3, 3, w - 6, h - 6);
    paint::outlined_stroke(cr, 0xFFFFFF, 0.9, 1.8);
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, k ? w : 0, 0);
        cairo_scale(cr, k ? -1 : 1, 1);
        flourish(cr);
        cairo_restore(cr);
    }
}

void draw_flare(cairo_t* cr, int frame, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    if (frame == 0) {
        glow(cr, cx, cy, 62, 0xFFFFFF, 0.55);
        glow(cr, cx, cy, 22, 0xFFFFFF, 0.9);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // A round glow of radius 1 stretched to 62 by 5 becomes the thin horizontal streak.
        cairo_scale(cr, 62, 5);
        paint::radial(cr, 0, 0, 1, 0xFFFFFF, 0.9, 0xFFFFFF, 0);
        cairo_restore(cr);
        cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
        paint::rgb(cr, 0xFFFFFF, 0.18);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        return;
    }
    glow(cr, cx, cy, 50, 0xFFFFFF, 0.5);
    paint::star_path(cr, cx, cy, 62, 5, 4);
    paint::rgb(cr, 0xFFFFFF, 0.95);
    cairo_fill(cr);
    // A shorter, fainter star turned by 45 degrees fills the spaces between the four long points,
    // and the small glow after it covers the centre where they meet.
    paint::star_path(cr, cx, cy, 34, 4, 4, deg(45));
    paint::rgb(cr, 0xFFFFFF, 0.7);
    cairo_fill(cr);
    glow(cr, cx, cy, 14, 0xFFFFFF, 1);
}

}  // namespace

void add_share_art(Catalogue& c) {
    c.sprites.push_back(sprite("sPolaroid", 1, 340, 420, 170, 210, draw_polaroid, false, 1.5));
    c.sprites.push_back(sprite("sShareButtons", 4, 128, 128, 64, 64, draw_share_buttons));
    c.sprites.push_back(sprite("sShare", 1, 256, 256, 0, 0, draw_share_overlay, false, 2));
    c.sprites.push_back(sprite("sFlare", 2, 128, 128, 64, 64, draw_flare));
}

}  // namespace bake::scr
