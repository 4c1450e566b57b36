// The makers' caped triangle hero of the info page (sSuperhuman): 0 the figure, 1 its halo
// silhouette, 2 the logo badge, 3 the highlights laid over the figure. The page puts glints on its
// eyes at (-13, -126) and (16, -126) and props in its fists at (-172, -80) and (171, -80).
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

// Draws the frames around an origin that draw_hero moves to the canvas centre. Path functions such
// as body_path and cape_path only build outlines, which the figure, its white silhouette and the
// highlights paint in different ways, so a change of shape reaches all of them. The figure is
// layered from the cape at the back to the badge in front. These constants give the body
// triangle's top and bottom in y and half its width.
constexpr double kApex = -196, kBase = 100, kHalf = 128;

void body_path(cairo_t* cr) {
    cairo_move_to(cr, -10, kApex + 8);
    // The control points lie 2 above kApex, but the curve itself peaks at -195.5, just short of
    // it, for a blunt tip.
    cairo_curve_to(cr, -4, kApex - 2, 4, kApex - 2, 10, kApex + 8);
    cairo_line_to(cr, kHalf - 6, kBase - 6);
    cairo_curve_to(cr, kHalf, kBase + 4, kHalf - 8, kBase + 6, kHalf - 16, kBase + 6);
    cairo_line_to(cr, -kHalf + 16, kBase + 6);
    cairo_curve_to(cr, -kHalf + 8, kBase + 6, -kHalf, kBase + 4, -kHalf + 6, kBase - 6);
    cairo_close_path(cr);
}

void cape_path(cairo_t* cr) {
    cairo_move_to(cr, -34, -112);
    cairo_curve_to(cr, -90, -20, -150, 80, -168, 180);
    // Six waves of 56 px carry the hem from x = -168 to 168, their ends alternating between y =
    // 182 and 188. The closing curve back to the shoulder starts from that last point.
    for (int i = 0; i < 6; ++i) {  // a wavy hem
        const double x0 = -168 + 56 * i;
        cairo_curve_to(cr, x0 + 14, 196, x0 + 42, 166, x0 + 56, 182 + (i % 2) * 6);
    }
    cairo_curve_to(cr, 150, 80, 90, -20, 34, -112);
    cairo_close_path(cr);
}

void limb(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double w, std::uint32_t fill,
          std::uint32_t ink = paint::kInk) {
    bool first = true;
    for (const auto& p : pts) {
        if (first)
            cairo_move_to(cr, p.first, p.second);
        else
            cairo_line_to(cr, p.first, p.second);
        first = false;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The ink stroke is 9 px wider than the fill, which leaves a 4.5 px rim on each side.
    paint::outlined_stroke(cr, fill, w, w + 9, ink);
}

void arms(cairo_t* cr, std::uint32_t fill, std::uint32_t ink = paint::kInk) {
    for (double s : {-1.0, 1.0}) limb(cr, {{s * 60, -40}, {s * 122, -30}, {s * 170, -78}}, 22, fill, ink);
}

void legs(cairo_t* cr, std::uint32_t fill, std::uint32_t ink = paint::kInk) {
    for (double s : {-1.0, 1.0}) limb(cr, {{s * 46, 96}, {s * 56, 160}}, 26, fill, ink);
}

// The fists cover the rounded ends of the arms at y = -78. Passing 0 as the line lets silhouette
// ask for them without an outline.
void fists(cairo_t* cr, std::uint32_t fill, double line = 4) {
    for (double x : {-172.0, 171.0}) {
        cairo_arc(cr, x, -80, 19, 0, 2 * kPi);
        paint::fill_outline(cr, fill, line);
    }
}

// The badge: a rounded triangle plate with a bolt and the makers' ribbon.
void badge(cairo_t* cr, double k) {
    cairo_save(cr);
    cairo_scale(cr, k, k);
    tri_path(cr, 0, -8, 92, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 22);
    // Both strokes are centred on the plate's edge and the gradient fill then covers their inner
    // halves, leaving 7 px of red with 4 px of ink outside it. These widths are in the scaled
    // frame, so they shrink with k.
    cairo_stroke_preserve(cr);
    paint::rgb(cr, 0xE53935);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    // A line of 0 leaves out the ink but still clears the path, so the bolt starts afresh.
    fill_vgrad(cr, -100, 38, 0xFFF176, 0xFFA000, 0);
    cairo_move_to(cr, 10, -72);
    cairo_line_to(cr, -26, -4);
    cairo_line_to(cr, -2, -4);
    cairo_line_to(cr, -14, 34);
    cairo_line_to(cr, 28, -26);
    cairo_line_to(cr, 4, -26);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0xE53935, 5);
    paint::shine(cr, -26, -40, 16, 26, 0.5);
    cairo_restore(cr);
}

void ribbon(cairo_t* cr, double y) {
    cairo_move_to(cr, -130, y - 22);
    cairo_curve_to(cr, -40, y - 34, 40, y - 34, 130, y - 22);
    // The side points sit 12 px further in than the corners, which notches the ribbon's ends.
    cairo_line_to(cr, 118, y);
    cairo_line_to(cr, 130, y + 22);
    cairo_curve_to(cr, 40, y + 10, -40, y + 10, -130, y + 22);
    cairo_line_to(cr, -118, y);
    cairo_close_path(cr);
    fill_vgrad(cr, y - 30, y + 22, 0xFF5252, 0xB71C1C, 5);
    paint::text(cr, "GLIMMOX", "Bebas Neue", 38, 0, y - 6, 0xFFFFFF, 3.5);
}

void face(cairo_t* cr);

void figure(cairo_t* cr) {
    cape_path(cr);
    fill_vgrad(cr, -112, 190, 0xE53935, 0x7F0000, 6);
    legs(cr, 0x1565C0);
    for (double s : {-1.0, 1.0}) {
        paint::rounded_rect(cr, s * 56 - 20, 150, 40, 34, 10);
        paint::fill_outline(cr, 0xE53935, 4.5);
    }
    // Arms and fists come before the body, which hides the shoulders: the arms start at x = 60
    // either side, while the body's edge is near 69 at that height.
    arms(cr, 0x1E88E5);
    fists(cr, 0xFFCC80);
    body_path(cr);
    fill_vgrad(cr, kApex, kBase, 0x42A5F5, 0x0D47A1, 6);
    // The belt reaches 108 either side, just inside the body's edge of about 110 at y = 64.
    paint::rounded_rect(cr, -kHalf + 20, 64, 2 * kHalf - 40, 18, 6);
    paint::fill_outline(cr, 0xFFD54F, 4);
    paint::rounded_rect(cr, -14, 60, 28, 26, 5);
    paint::fill_outline(cr, 0xFFEE58, 4);
    face(cr);
    badge(cr, 0.42);
}

// The mask with its ribbon ends fluttering off the left side, the eyes and a smile.
void face(cairo_t* cr) {
    cairo_move_to(cr, -30, -140);
    cairo_curve_to(cr, -10, -146, 20, -146, 34, -140);
    cairo_line_to(cr, 38, -112);
    cairo_curve_to(cr, 18, -106, -14, -106, -34, -112);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x212121, 4);
    cairo_move_to(cr, -32, -130);
    cairo_curve_to(cr, -54, -140, -66, -128, -84, -142);
    cairo_curve_to(cr, -70, -118, -54, -126, -33, -118);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x212121, 4);
    for (double x : {-13.0, 16.0}) {
        // The scale turns a unit circle into a 9 by 7 ellipse. It is restored before painting,
        // because a stroke made under it would have uneven width.
        cairo_save(cr);
        cairo_translate(cr, x, -126);
        cairo_scale(cr, 9, 7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        paint::fill_outline(cr, 0xFFFFFF, 2.5);
    }
    cairo_move_to(cr, -12, -92);
    cairo_curve_to(cr, -4, -84, 8, -84, 16, -94);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void silhouette(cairo_t* cr) {
    cape_path(cr);
    paint::rgb(cr, 0xFFFFFF);
    cairo_fill(cr);
    body_path(cr);
    cairo_fill(cr);
    // White is passed for the ink as well, so the limbs count at their full outlined width.
    arms(cr, 0xFFFFFF, 0xFFFFFF);
    legs(cr, 0xFFFFFF, 0xFFFFFF);
    fists(cr, 0xFFFFFF, 0);
}

void halo(cairo_t* cr) {
    cairo_push_group(cr);
    // Shrinking leaves room for the blur: the fists reach 191 from the centre, about 164 after
    // scaling and 182 with the widest ring, within the canvas half-width of 200. Popping the group
    // undoes the scale, so the ring radii are in canvas pixels.
    cairo_scale(cr, 0.86, 0.86);
    silhouette(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // NOTE: a poor man's blur: the silhouette stamped on widening rings, faint each time.
    paint::rgb(cr, 0xFFFFFF, 0.16);
    for (double r : {18.0, 12.0, 6.0})
        for (int i = 0; i < 16; ++i) {
            cairo_save(cr);
            cairo_translate(cr, r * std::cos(i * kPi / 8), r * std::sin(i * kPi / 8));
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
    paint::rgb(cr, 0xFFFFFF);
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
}

void highlights(cairo_t* cr) {
    // A clip can only be narrowed, so each one sits in its own save and restore; otherwise the
    // cape's streaks would also be cut to the body. The fist shines come after both, since they
    // lie outside the body.
    cairo_save(cr);
    body_path(cr);
    cairo_clip(cr);
    cairo_move_to(cr, -9, kApex + 40);
    cairo_line_to(cr, -58, -30);
    linear(cr, 0, kApex + 40, 0, -30, 0xFFFFFF, 0xFFFFFF, 0.6, 0.1);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    paint::shine(cr, -28, -30, 30, 60, 0.35);
    cairo_restore(cr);
    cairo_save(cr);
    cape_path(cr);
    cairo_clip(cr);
    paint::rgb(cr, 0xFFFFFF, 0.3);
    cairo_set_line_width(cr, 6);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 100, 40);
        cairo_curve_to(cr, s * 118, 90, s * 126, 130, s * 132, 170);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    for (double x : {-172.0, 171.0}) paint::shine(cr, x - 6, -88, 8, 6, 0.8);
    paint::shine(cr, -6, -12, 10, 14, 0.6);
}

void draw_hero(cairo_t* cr, int frame, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    switch (frame) {
        case 0:
            figure(cr);
            break;
        case 1:
            halo(cr);
            break;
        case 2:
            badge(cr, 0.9);
            // Painted second, so that it covers the badge's lower edge near y = 34.
            ribbon(cr, 52);
            break;
        default:
            highlights(cr);
            break;
    }
}

}  // namespace

void add_hero_art(Catalogue& c) {
    c.sprites.push_back(sprite("sSuperhuman", 4, 400, 400, 200, 200, draw_hero));
}

}  // namespace bake::scr
