// The character's lids: the back plate that outlines the face, the two half-lid texture-coordinate
// maps per lid frame, their shading (lux) and the shadows they cast on the eyeball. All follow the
// lid edges of art_character_geom, so frame n of every lid sprite shows the same opening.
#include <cmath>

#include "art_character_geom.h"
#include "paint.h"

namespace bake::chr {
namespace {

// NOTE: u is the distance from the face's middle line (the half-lids are mirrored), v the height.
Rgba uv(double dx, double dy, double a) {
    return map_texel(std::abs(dx) / 256, (dy + kCy) / 512, a);
}

// Where the top lid's skin at height dy came from at rest: the lid unrolls from under the brow, so
// its skin stretches between the crease (the top of the lid circle, which never moves) and the lid
// edge (which carries the skin that sat at the rest edge). NOTE: a plain slide of the whole lid
// would tear the texture at the crease, a seam across the forehead on every blink.
double lid_skin_y(int n, double dx, double dy) {
    const double crease = -std::sqrt(std::max(0.0, kLidR * kLidR - dx * dx));
    const double edge = top_edge(n, dx), rest = top_edge(10, dx);
    if (edge - crease < 1) return dy;
    return crease + (dy - crease) * (rest - crease) / (edge - crease);
}

Rgba top_lid(int n, double dx, double dy, double px) {
    const double sil = clamp01(0.5 - face_sdf(dx, dy) / px);
    if (sil <= 0) return {};
    if (std::hypot(dx, dy) >= kLidR) return uv(dx, dy, sil * clamp01(0.5 + (8 - dy) / px));
    const double cover = clamp01(0.5 + (top_cover(n, dx) - dy) / px);
    return uv(dx, lid_skin_y(n, dx, dy), sil * cover);
}

Rgba bot_lid(int n, double dx, double dy, double px) {
    const double sil = clamp01(0.5 - face_sdf(dx, dy) / px);
    if (sil <= 0) return {};
    if (std::hypot(dx, dy) >= kLidR) return uv(dx, dy, sil * clamp01(0.5 + (dy + 8) / px));
    const double cover = clamp01(0.5 + (dy - bot_edge(n, dx)) / px);
    // NOTE: the bottom lid's skin stays put: it moves little, and the mouth sits on it.
    return uv(dx, dy, sil * cover);
}

// Soft shading of one lid (top: the upper half of the face, bottom: the lower half), lux pixels.
Rgba lid_shade(int n, bool top, double dx, double dy) {
    // NOTE: the halves part where the lids meet past the eye corners, so neither leaves an
    // unshaded strip there (it showed as a light dash running on from each corner).
    if ((dy < bot_edge(0, kCornerX)) != top) return {};
    const double sdf = face_sdf(dx, dy);
    if (sdf > 0) return {};
    double light = smooth(0, 34, -sdf) * 0.3 + 0.7;  // pillow shading toward the outline
    const double rho = std::hypot(dx, dy);
    if (rho < kLidR) {
        const double edge = top ? top_edge(n, dx) : bot_edge(n, dx);
        const double into = top ? edge - dy : dy - edge;
        if (into < -1) return {};  // the opening: the eyeball keeps its own light
        light *= 0.62 + 0.38 * smooth(0, top ? 26 : 18, into);
        if (!top)  // the fold under the lower lid
            light *= 1 - 0.28 * std::exp(-std::pow((into - 22) / 5, 2)) * smooth(150, 90, std::abs(dx));
        const double crease = std::exp(-std::pow((rho - kLidR + 7) / 6, 2)) * smooth(-80, -150, dy);
        light *= 1 - 0.35 * crease;
    }
    return {0.19, 0.08, 0.09, 1 - light};
}

// The ink along a lid's edge, with the eye centre at (ox, oy) and `scale` canvas pixels per skin pixel;
// the top lid's lashes with it when `lashes`.
void lid_line(cairo_t* cr, int n, bool top, double ox, double oy, double scale, bool lashes = true) {
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    // NOTE: only across the opening: past the corners the two edges run together and their ink
    // would poke out of the eye corners as dashes.
    for (int i = 0; i <= 64; ++i) {
        const double dx = -kCornerX + 2 * kCornerX * i / 64;
        cairo_line_to(cr, dx, top ? top_edge(n, dx) : bot_edge(n, dx));
    }
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, top ? 7 : 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (lashes && top && n > 2) {  // three lashes flicking out at the outer corners
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 3; ++k) {
                const double dx = side * (112 + 16 * k), y = top_edge(n, dx);
                cairo_move_to(cr, dx, y);
                cairo_line_to(cr, dx + side * (10 + 5 * k), y - 14 - 4 * k);
            }
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

Rgba lid_shadow(int n, bool top, double dx, double dy) {
    if (std::hypot(dx, dy) > kBallR + 2) return {};
    const double d = top ? dy - top_edge(n, dx) : bot_edge(n, dx) - dy;
    const double depth = top ? 34 : 16, strength = top ? 0.62 : 0.4;
    return {1, 1, 1, strength * smooth(-6, 0, d) * (1 - smooth(0, depth, d))};
}

SpriteSpec lid_sprite(const char* name, bool top) {
    SpriteSpec s;
    s.name = name;
    s.frames = kLidFrames;
    s.w = 260;
    s.h = top ? 384 : 256;
    s.xorig = 4;
    s.yorig = top ? 320 : 64;
    s.texel = 0.5;
    s.trim = false;
    s.draw = [top](cairo_t* cr, int f, int w, int h) {
        pixels(cr, w, h, [f, top](double x, double y, double px) {
            return top ? top_lid(f, x - 4, y - 320, px) : bot_lid(f, x - 4, y - 64, px);
        });
    };
    return s;
}

SpriteSpec lux_sprite(const char* name, bool top) {
    SpriteSpec s;
    s.name = name;
    s.frames = kLidFrames;
    s.w = s.h = 256;
    s.draw = [top](cairo_t* cr, int f, int w, int h) {
        pixels(cr, w, h, [f, top](double x, double y, double) { return lid_shade(f, top, 2 * x - kCx, 2 * y - kCy); });
        lid_line(cr, f, top, kCx / 2, kCy / 2, 0.5);
    };
    return s;
}

SpriteSpec shadow_sprite(const char* name, bool top) {
    SpriteSpec s;
    s.name = name;
    s.frames = kLidFrames;
    s.w = 380;
    s.h = top ? 240 : 200;
    s.xorig = 190;
    s.yorig = top ? 150 : 40;
    const double oy = s.yorig;
    // NOTE: the ink drawn here stays crisp at skin resolution where the half-size lux ink is soft;
    // the tint turns the shadow dark red and leaves the ink near black. No lashes: the lashes belong
    // to the lids (their lux), and where no lid is drawn (the intro) they showed as stray ticks.
    s.draw = [top, oy](cairo_t* cr, int f, int w, int h) {
        pixels(cr, w, h, [f, top, oy](double x, double y, double) { return lid_shadow(f, top, x - 190, y - oy); });
        lid_line(cr, f, top, 190, oy, 1, false);
    };
    return s;
}

}  // namespace

void add_lid_art(Catalogue& c) {
    SpriteSpec back;
    back.name = "sCharacterBack";
    back.w = back.h = 256;
    back.xorig = kCx / 2;
    back.yorig = kCy / 2;
    back.draw = [](cairo_t* cr, int, int w, int h) {
        pixels(cr, w, h, [](double x, double y, double px) {
            const double d = face_sdf(2 * x - kCx, 2 * y - kCy) - 6;
            return Rgba{0.1, 0.1, 0.1, clamp01(0.5 - d / (2 * px))};
        });
    };
    c.sprites.push_back(back);
    c.sprites.push_back(lid_sprite("sRizadozezaTopLid", true));
    c.sprites.push_back(lid_sprite("sRizadozezaBotLid", false));
    c.sprites.push_back(lux_sprite("sRizadozezaTopLidLux", true));
    c.sprites.push_back(lux_sprite("sRizadozezaBotLidLux", false));
    c.sprites.push_back(shadow_sprite("sRizadozezaTopShadow", true));
    c.sprites.push_back(shadow_sprite("sRizadozezaBotShadow", false));
}

}  // namespace bake::chr
