// Screen art: the entry point that gathers every themed screen file (art_screens_*.cpp), and the
// shapes they share. Everything here is plain Cairo on top of paint.h; no randomness without a seed.
#include "art_screens.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace bake {

// Fills the catalogue by calling one registration function per theme; the helpers below are the
// shared tools for drawing. They work through the context's state: tri_path only adds to the path,
// linear only sets the source, and fill_vgrad uses both and leaves the path empty. Colours travel
// as packed 0xRRGGBB integers, split into channels only where Cairo or the blending needs them.
void add_screen_art(Catalogue& c) {
    scr::add_icon_art(c);
    scr::add_shop_art(c);
    scr::add_row_art(c);
    scr::add_share_art(c);
    scr::add_hero_art(c);
    scr::add_sticker_art(c);
    scr::add_intro_art(c);
    scr::add_pattern_art(c);
    scr::add_scenery_art(c);
}

}  // namespace bake

namespace bake::scr {

SpriteSpec sprite(const std::string& name, int frames, int w, int h, double xorig, double yorig, DrawFn draw, bool trim,
                  double texel) {
    // The initialiser follows the struct's field order, with texel before trim, the reverse of the
    // parameters.
    return {name, frames, w, h, xorig, yorig, std::move(draw), texel, trim};
}

void tri_path(cairo_t* cr, double cx, double cy, double r, double dir) {
    // Half the side length: for r = 92 it is about 79.7, with the tip 92 from the centre and the
    // base 46 beyond it.
    const double hx = r * std::sqrt(3.0) / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - dir * r);
    cairo_line_to(cr, cx + hx, cy + dir * r / 2);
    cairo_line_to(cr, cx - hx, cy + dir * r / 2);
    cairo_close_path(cr);
}

namespace {
void stop(cairo_pattern_t* p, double at, std::uint32_t c, double a) {
    cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                                      a);
}
}  // namespace

void linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t c0, std::uint32_t c1, double a0,
            double a1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    stop(p, 0, c0, a0);
    stop(p, 1, c1, a1);
    cairo_set_source(cr, p);
    // The context holds its own reference once the source is set, so releasing this one leaves the
    // gradient usable.
    cairo_pattern_destroy(p);
}

void fill_vgrad(cairo_t* cr, double top, double bottom, std::uint32_t c0, std::uint32_t c1, double line) {
    linear(cr, 0, top, 0, bottom, c0, c1);
    // The path is preserved for the ink stroke. A line of 0 or less skips that stroke, so the path
    // is cleared separately at the end.
    cairo_fill_preserve(cr);
    if (line > 0) {
        paint::rgb(cr, paint::kInk);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int sh) {
        const double v = ((a >> sh) & 0xFF) * (1 - t) + ((b >> sh) & 0xFF) * t;
        // Adding 0.5 rounds to nearest: halfway between 0 and 255 gives 128. The clamp keeps a t
        // outside 0 to 1 from spilling into the neighbouring channel.
        return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)) << sh;
    };
    return ch(16) | ch(8) | ch(0);
}

std::uint32_t hsv(double h, double s, double v) {
    // Wraps the hue, so 1.25 and 0.25 match and -0.25 becomes 0.75. At 0.25 with full s and v, the
    // sector is 1 and x is 0.5, giving 0x80FF00.
    h = h - std::floor(h);
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2.0) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h * 6) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    auto to = [m](double u) { return static_cast<std::uint32_t>(std::clamp((u + m) * 255 + 0.5, 0.0, 255.0)); };
    return to(r) << 16 | to(g) << 8 | to(b);
}

void sticker(cairo_t* cr, const std::function<void(cairo_t*)>& art, double border, double ink) {
    // The art is captured once as a group, then serves both as the mask for the rims and as the
    // final picture.
    cairo_push_group(cr);
    art(cr);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // NOTE: the rims are the silhouette stamped around a circle: a cheap dilation that keeps the
    // emoji's own outline untouched on top.
    auto ring = [&](double r, std::uint32_t c) {
        paint::rgb(cr, c);
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * kPi * i / 24;
            cairo_save(cr);
            cairo_translate(cr, r * std::cos(a), r * std::sin(a));
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
    };
    // Larger rims go first. With the defaults, ink reaches 11 px and white covers it out to 8,
    // leaving 3 px of ink; the extra white ring at 5.28 px fills gaps that thin art would leave
    // inside the outer one.
    ring(border + ink, paint::kInk);
    ring(border * 0.66, 0xFFFFFF);
    ring(border, 0xFFFFFF);
    cairo_set_source(cr, shape);
    cairo_paint(cr);
    cairo_pattern_destroy(shape);
}

void glow(cairo_t* cr, double cx, double cy, double r, std::uint32_t c, double a) {
    paint::radial(cr, cx, cy, r, c, a, c, 0);
}

}  // namespace bake::scr
