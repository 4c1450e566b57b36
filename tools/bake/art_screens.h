// Screen art internals: the themed files that add the main-screen icons, the shop, the share page,
// the stickers, the intro and the backgrounds, plus the few shapes they all reuse (triangles,
// gradients, die-cut sticker borders). Every file is reached from bake::add_screen_art.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "bake.h"
#include "paint.h"

namespace bake::scr {

void add_icon_art(Catalogue& c);     // sIcon
void add_shop_art(Catalogue& c);     // shop header, mascot, badges, back button, stamp
void add_row_art(Catalogue& c);      // sStoreBG, row backgrounds 19 and 20, sStoreButton, sProgressBar
void add_share_art(Catalogue& c);    // polaroid, share buttons, share frame, flares
void add_hero_art(Catalogue& c);     // sSuperhuman
void add_sticker_art(Catalogue& c);  // the share picture's stickers
void add_intro_art(Catalogue& c);    // sIntro
void add_pattern_art(Catalogue& c);  // sOMG, sOMGW, sCode, sCodeTile, sPsyBack1/2/5
void add_scenery_art(Catalogue& c);  // frozen castle, star tile, journal page, signs, pointer, snowflake

SpriteSpec sprite(const std::string& name, int frames, int w, int h, double xorig, double yorig, DrawFn draw,
                  bool trim = true, double texel = 1);

constexpr double kPi = 3.14159265358979323846;
inline double deg(double d) {
    return d * kPi / 180;
}
using paint::clamp01;

// An equilateral triangle of circumradius r centred at (cx, cy); dir 1 points up, -1 down.
void tri_path(cairo_t* cr, double cx, double cy, double r, double dir = 1);
// Sets a linear gradient from c0 (at x0, y0) to c1 (at x1, y1) as the source.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t c0, std::uint32_t c1, double a0 = 1,
            double a1 = 1);
// Fills the current path with a vertical gradient top..bottom, then strokes it in ink; clears the path.
void fill_vgrad(cairo_t* cr, double top, double bottom, std::uint32_t c0, std::uint32_t c1, double line = 4.0);
// Mixes two colours: t = 0 gives a, 1 gives b.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);
// HSV on 0..1 scales to a colour.
std::uint32_t hsv(double h, double s, double v);
// Draws `art` as a die-cut sticker: a `border` px white rim and an ink rim follow its silhouette.
void sticker(cairo_t* cr, const std::function<void(cairo_t*)>& art, double border = 8, double ink = 3);
// Fills a soft glow: a radial gradient of colour c from alpha a at the centre to 0 at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, std::uint32_t c, double a);

}  // namespace bake::scr
