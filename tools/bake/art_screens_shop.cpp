// Shop frame art: the two page headers, the cheeky triangle mascot and its glow, the "-90%" badge,
// the TOP SECRET stamp and the BACK plate. Headers leave their middle to the mascot and (skins page)
// their sides to the income texts the game writes there.
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

// Paints the shop pictures with cairo, building each from layered fills, outlines and text. Both
// page headers start from header_base, which lays down gradient, rays, dots, glow and a gold bar
// before the header adds its own decoration. The mascot is stacked as body, shades, grin and feet
// around a shared centre, with one flag choosing between its two looks. Where a whole layer has to
// be faded or worn away, it is drawn into a cairo group first and then painted back. add_shop_art
// registers the results, and fixed coordinates in the draw functions rely on the sizes given
// there.
void rays(cairo_t* cr, double cx, double cy, int n, double len, double alpha, double turn = 0) {
    paint::rgb(cr, 0xFFFFFF, alpha);
    // n counts slots, and only the even ones are filled: 28 gives 14 rays, each about 12.9 degrees
    // wide with an equal gap. An odd n would leave two filled slots side by side.
    for (int i = 0; i < n; i += 2) {
        const double a0 = turn + 2 * kPi * i / n, a1 = turn + 2 * kPi * (i + 1) / n;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + len * std::cos(a0), cy + len * std::sin(a0));
        cairo_line_to(cr, cx + len * std::cos(a1), cy + len * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// A dot screen in one path and one fill. Dots grow from the middle column outward, leaving the
// centre of the header quieter.
void halftone(cairo_t* cr, double w, double h, double step, double alpha) {
    paint::rgb(cr, 0x000000, alpha);
    for (double y = step / 2; y < h; y += step)
        for (double x = step / 2 + std::fmod(y, 2 * step) / 2; x < w; x += step) {
            // For step 14 the radius goes from about 0.9 at the centre to 5.9 near the sides,
            // where the cap applies. That stays below half a step, so neighbouring dots never
            // merge.
            const double r = step * 0.42 * std::min(1.0, std::fabs(x - w / 2) / (w / 2) + 0.15);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
        }
    cairo_fill(cr);
}

// The glyph is finished in a group and faded as a whole. The group remains the current source
// afterwards, so a caller has to set its colour again before drawing more.
void emoji_alpha(cairo_t* cr, const char* e, double x, double y, double size, double angle, double alpha) {
    cairo_push_group(cr);
    paint::emoji(cr, e, x, y, size, angle);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// fy is the height of the point the rays and the glow spread from. The ray length of 700 is far
// more than the distance to any corner of a 540 by 300 header, so no ray ends in view.
void header_base(cairo_t* cr, int w, int h, std::uint32_t top, std::uint32_t bottom, double fy) {
    cairo_rectangle(cr, 0, 0, w, h);
    linear(cr, 0, 0, 0, h, top, bottom);
    cairo_fill(cr);
    rays(cr, w / 2.0, fy, 28, 700, 0.10, deg(3));
    halftone(cr, w, h, 14, 0.12);
    glow(cr, w / 2.0, fy, 170, 0xFFFFFF, 0.35);
    // The bar starts 4 pixels left of the picture and runs 4 past its right and bottom edges, so
    // only its top outline is visible.
    cairo_rectangle(cr, -4, h - 16, w + 8, 20);
    fill_vgrad(cr, h - 16, h, 0xFFE066, 0xE0A000, 4);
    cairo_rectangle(cr, 0, h - 19, w, 3);
    paint::rgb(cr, 0xFFFFFF, 0.5);
    cairo_fill(cr);
}

void meme_header(cairo_t* cr, int w, int h) {
    header_base(cr, w, h, 0x4A148C, 0xD81B60, 150);
    const char* deco[] = {"💸", "🔥", "⭐", "💯", "🤑", "⚡"};
    const double pos[][3] = {{40, 60, -0.3},  {500, 64, 0.3},  {150, 40, 0.2},
                             {392, 36, -0.2}, {40, 236, 0.25}, {500, 232, -0.25}};
    // deco and pos are parallel lists, each pos row holding x, y and angle; the loop count must
    // match both.
    for (int i = 0; i < 6; ++i) emoji_alpha(cr, deco[i], pos[i][0], pos[i][1], 34, pos[i][2], 0.55);
    for (int s : {-1, 1}) {
        // MEME is centred at x = 102 and turned -7 degrees, SHOP at 438 and turned +7, so both
        // words rise toward the middle.
        const double x = w / 2.0 + s * 168, ang = deg(s * 7.0);
        cairo_save(cr);
        // The shadow's offset of (4, 5) is applied before the rotation, so it falls in the same
        // direction for both words although they tilt opposite ways.
        cairo_translate(cr, x + 4, 168 + 5);
        cairo_rotate(cr, ang);
        paint::text(cr, s < 0 ? "MEME" : "SHOP", "Bebas Neue", 84, 0, 0, 0x000000, 6, 0x000000);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, x, 168);
        cairo_rotate(cr, ang);
        paint::text(cr, s < 0 ? "MEME" : "SHOP", "Bebas Neue", 84, 0, 0, 0xFFD23F, 6);
        cairo_restore(cr);
    }
}

void skins_header(cairo_t* cr, int w, int h) {
    header_base(cr, w, h, 0x0D1B6E, 0x00B8D4, 180);
    const char* deco[] = {"👕", "🎩", "👑", "🕶"};
    const double pos[][3] = {{36, 40, -0.3}, {504, 40, 0.3}, {176, 44, 0.2}, {364, 44, -0.2}};
    for (int i = 0; i < 4; ++i) emoji_alpha(cr, deco[i], pos[i][0], pos[i][1], 32, pos[i][2], 0.5);
    // On a 540 wide header the panels cover about 9 to 185 and 355 to 531, leaving 170 pixels free
    // between them.
    for (double cx : {0.18 * w, 0.82 * w}) {
        paint::rounded_rect(cr, cx - 88, 180 - 58, 176, 116, 18);
        paint::rgb(cr, 0x000000, 0.45);
        // Keeps the path so that the rim below can stroke the same shape.
        cairo_fill_preserve(cr);
        paint::rgb(cr, 0xFFFFFF, 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    paint::text(cr, "SKINS", "Bebas Neue", 54, w / 2.0, 34, 0x80F0FF, 5);
    cairo_restore(cr);
}

void draw_header(cairo_t* cr, int frame, int w, int h) {
    if (frame == 0)
        meme_header(cr, w, h);
    else
        skins_header(cr, w, h);
}

// Rounds a triangle by cutting 14% off both ends of every side and bridging each corner with a
// curve whose two control points are the corner itself. The first side runs from about (15, -78)
// to (93, 58), then bends round to (78, 84), where the next side begins. The first line_to acts as
// a move, as the sub-path has no current point yet.
void morvo_body(cairo_t* cr, bool alt) {
    const double pts[][2] = {{0, -104}, {108, 84}, {-108, 84}};
    cairo_new_sub_path(cr);
    for (int k = 0; k < 3; ++k) {
        const auto& a = pts[k];
        const auto& b = pts[(k + 1) % 3];
        const auto& n = pts[(k + 2) % 3];
        cairo_line_to(cr, a[0] * 0.86 + b[0] * 0.14, a[1] * 0.86 + b[1] * 0.14);
        cairo_line_to(cr, a[0] * 0.14 + b[0] * 0.86, a[1] * 0.14 + b[1] * 0.86);
        cairo_curve_to(cr, b[0], b[1], b[0], b[1], b[0] * 0.86 + n[0] * 0.14, b[1] * 0.86 + n[1] * 0.14);
    }
    cairo_close_path(cr);
    fill_vgrad(cr, -104, 84, alt ? 0xE8FFF4 : 0xFFE94D, alt ? 0x8FD8FF : 0xFF8F00, 6);
    paint::shine(cr, -22, -40, 26, 40, 0.55);
}

void morvo_shades(cairo_t* cr, bool alt) {
    if (alt) {
        for (double s : {-1.0, 1.0}) {
            paint::star_path(cr, s * 30, 4, 30, 14, 5, deg(s * 8));
            paint::fill_outline(cr, 0xFF3D9A, 4);
            paint::shine(cr, s * 30 - 8, -4, 8, 5, 0.8);
        }
    } else {
        // One lens is described for the right side and s mirrors its x values for the left.
        for (double s : {-1.0, 1.0}) {
            cairo_move_to(cr, s * 4, -8);
            cairo_line_to(cr, s * 52, -10);
            cairo_curve_to(cr, s * 54, 20, s * 40, 26, s * 26, 26);
            cairo_curve_to(cr, s * 10, 26, s * 4, 12, s * 4, -8);
            cairo_close_path(cr);
            fill_vgrad(cr, -10, 26, 0x333A4A, 0x0A0A10, 4);
            cairo_move_to(cr, s * 40, -4);
            cairo_line_to(cr, s * 22, 16);
            paint::rgb(cr, 0xFFFFFF, 0.7);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
        // The bar comes after both lenses so that it covers their upper edges and joins them into
        // one pair.
        cairo_move_to(cr, -60, -10);
        cairo_line_to(cr, 60, -10);
        paint::rgb(cr, paint::kInk);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// A lopsided grin; frame 0 sticks its tongue out.
void morvo_grin(cairo_t* cr, bool alt) {
    cairo_move_to(cr, -40, 40);
    cairo_curve_to(cr, -20, 70, 30, 72, 46, 34);
    cairo_curve_to(cr, 20, 48, -14, 48, -40, 40);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x6A0D1F, 4);
    cairo_move_to(cr, -30, 43);
    cairo_curve_to(cr, -10, 49, 18, 48, 38, 40);
    cairo_line_to(cr, 34, 48);
    cairo_curve_to(cr, 14, 54, -10, 54, -28, 48);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0xFFFFFF, 2.5);
    if (!alt) {
        // The path stays unclosed: a fill joins its ends by itself but a stroke does not, so no
        // line crosses the root of the tongue.
        cairo_move_to(cr, 8, 56);
        cairo_curve_to(cr, 8, 82, 34, 82, 32, 54);
        paint::fill_outline(cr, 0xFF5C8A, 3.5);
    }
}

// The mascot: a rounded triangle with shades and a grin (frame 1 pastel, star shades, wide grin).
void draw_morvo(cairo_t* cr, int frame, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0 + 6);
    const bool alt = frame == 1;
    // NOTE: the warning screen draws frame 1 at 3 s just above "WARNING" at 4 s; a little smaller
    // and higher in its frame, its feet stay clear of the word.
    if (alt) {
        // The shift comes before the scale and is therefore 24 full pixels. It puts the bottom of
        // the feet at about 191 of 240, against 231 in frame 0.
        cairo_translate(cr, 0, -24);
        cairo_scale(cr, 0.85, 0.85);
    }
    morvo_body(cr, alt);
    morvo_shades(cr, alt);
    morvo_grin(cr, alt);
    for (double s : {-1.0, 1.0}) {  // little feet
        cairo_save(cr);
        cairo_translate(cr, s * 46, 94);
        cairo_scale(cr, 22, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The unit circle becomes a 22 by 11 oval through the scale. Restoring before the outline
        // keeps the line equally thick all round.
        cairo_restore(cr);
        paint::fill_outline(cr, alt ? 0xFF3D9A : 0x5D4037, 4);
    }
}

void draw_shine(cairo_t* cr, int, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_push_group(cr);
    rays(cr, cx, cy, 24, 118, 0.5, deg(4));
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 20, cx, cy, 118);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    // Paints the rays through the alpha of fade: full strength up to radius 20, nothing at 118, so
    // their tips dissolve. The two glows that follow are not masked.
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    glow(cr, cx, cy, 118, 0xFFC940, 0.8);
    glow(cr, cx, cy, 60, 0xFFF6D0, 0.7);
}

void draw_90(cairo_t* cr, int, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, deg(-8));
    cairo_save(cr);
    // Stretches only the burst, to about 45 pixels each side of the centre. The restore comes
    // before the outline and the text, which would otherwise be widened too.
    cairo_scale(cr, 1.55, 1);
    paint::star_path(cr, 0, 0, 29, 24, 14);
    cairo_restore(cr);
    fill_vgrad(cr, -29, 29, 0xFF5A4E, 0xC62828, 3.5);
    paint::shine(cr, -14, -12, 20, 7, 0.45);
    paint::text(cr, "-90%", "Bebas Neue", 36, 0, 1, 0xFFFFFF, 3);
}

void draw_top_secret(cairo_t* cr, int, int w, int h) {
    cairo_push_group(cr);
    paint::rounded_rect(cr, 6, 6, w - 12, h - 12, 10);
    paint::rounded_rect(cr, 14, 14, w - 28, h - 28, 6);
    // Even-odd turns the two nested rectangles into a frame 8 pixels thick.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    paint::rgb(cr, 0xD32F2F);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    paint::text(cr, "TOP SECRET", "Bebas Neue", 60, w / 2.0, h / 2.0 + 2, 0xD32F2F, 0);
    // worn rubber: speckles of missing ink
    paint::Rng rng(90210);
    // Each speckle now removes 85% of the ink under it; only the alpha of the colour matters.
    // Popping the group brings back the operator in force before it, so the final paint is an
    // ordinary one.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    paint::rgb(cr, 0x000000, 0.85);
    for (int i = 0; i < 160; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, rng.range(0, w), rng.range(0, h), rng.range(0.6, 2.2), 0, 2 * kPi);
    }
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.92);
}

void draw_back(cairo_t* cr, int, int w, int h) {
    const double r = 34;
    // Traces the plate with its top and right edges inset from the picture and its other two edges
    // 10 pixels outside it. Only the top and right outlines show, so it seems to grow out of the
    // bottom left corner, which is also the origin given for sBackButton.
    auto plate = [&](double inset) {
        cairo_move_to(cr, -10, inset);
        cairo_arc(cr, w - r - inset, r + inset, r, -kPi / 2, 0);
        cairo_line_to(cr, w - inset, h + 10);
        cairo_line_to(cr, -10, h + 10);
        cairo_close_path(cr);
    };
    plate(5);
    fill_vgrad(cr, 0, h, 0xFF6A3D, 0xB71C1C, 6);
    cairo_save(cr);
    plate(12);
    // Holds the shine 7 pixels inside the plate's edge; the restore lifts the clip again before
    // the arrow is drawn.
    cairo_clip(cr);
    paint::shine(cr, w * 0.45, 14, w * 0.55, 18, 0.5);
    cairo_restore(cr);
    cairo_move_to(cr, 32, 30);
    cairo_line_to(cr, 16, 48);
    cairo_line_to(cr, 32, 66);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::outlined_stroke(cr, 0xFFFFFF, 6, 14);
}

}  // namespace

// Frame counts follow the draw functions: draw_header and draw_morvo tell two frames apart, and
// the others ignore the frame.
void add_shop_art(Catalogue& c) {
    c.sprites.push_back(sprite("sStoreHeader", 2, 540, 300, 0, 0, draw_header, false));
    c.sprites.push_back(sprite("sMorvo", 2, 240, 240, 120, 120, draw_morvo));
    c.sprites.push_back(sprite("sMorvoShine", 1, 240, 240, 120, 120, draw_shine));
    c.sprites.push_back(sprite("s90", 1, 96, 64, 48, 32, draw_90));
    c.sprites.push_back(sprite("sTopSecret", 1, 240, 84, 120, 42, draw_top_secret, true, 1.5));
    c.sprites.push_back(sprite("sBackButton", 1, 180, 90, 0, 90, draw_back));
}

}  // namespace bake::scr
