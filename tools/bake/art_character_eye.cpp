// The eye: the eyeball quad, the studio-lit reflection sphere under it, and the images the eye
// shader samples (reflection map, sclera with veins, eight iris patterns). The projections each
// image uses are described in art_character.cpp, where the shader contract lives.
#include <cmath>

#include "art_character_geom.h"
#include "paint.h"

namespace bake::chr {
namespace {

constexpr double kRim = 128;  // sphere and map radius inside a 256 frame

struct Studio {
    double key, fill, glint;  // diffuse key light, soft fill, sharp highlight
};

// A light seen in the ball where the normal points toward `dir`: a four-pane window or a round lamp.
double light_at(double nx, double ny, double nz, double lx, double ly, double lz, double w, double h, bool panes) {
    const double len = std::sqrt(lx * lx + ly * ly + lz * lz);
    lx /= len, ly /= len, lz /= len;
    if (nx * lx + ny * ly + nz * lz < 0.5) return 0;
    // Tangent coordinates around the light's direction (x across, y down).
    const double ux = lz, uz = -lx, ul = std::hypot(ux, uz);
    const double tx = (nx * ux + nz * uz) / ul;
    const double ty = ny - (nx * lx + ny * ly + nz * lz) * ly;
    if (!panes) return smooth(w, w * 0.6, std::hypot(tx, ty));
    const double box = smooth(0.025, 0.0, std::max(std::abs(tx) - w, std::abs(ty) - h));
    const double bars = std::max(smooth(0.018, 0.008, std::abs(tx)), smooth(0.018, 0.008, std::abs(ty)));
    return box * (1 - 0.85 * bars);
}

// The studio as seen in a mirror ball, by view-space normal (nx right, ny down, nz to the viewer).
Studio studio(double nx, double ny, double nz) {
    const double kx = -0.45, ky = -0.55, kz = 0.70;  // key light: upper left, in front
    const double lam = std::max(0.0, nx * kx + ny * ky + nz * kz);
    const double win = light_at(nx, ny, nz, -0.42, -0.5, 0.76, 0.2, 0.15, true);
    const double lamp = light_at(nx, ny, nz, 0.5, 0.42, 0.75, 0.07, 0.07, false);
    const double sky = smooth(0.4, -0.9, ny) * 0.25;
    return {lam, sky + 0.2 * smooth(0.3, 1, ny), std::max(win, lamp * 0.85)};
}

Rgba hdri(double x, double y, double px) {
    const double nx = (x - kRim) / (kRim - 1), ny = (y - kRim) / (kRim - 1), r2 = nx * nx + ny * ny;
    const double a = clamp01(0.5 + (kRim - 1 - std::hypot(x - kRim, y - kRim)) / px);
    if (a <= 0) return {};
    const double nz = std::sqrt(std::max(0.0, 1 - r2));
    const Studio s = studio(nx, ny, nz);
    const double rim = 0.55 + 0.45 * smooth(0.0, 0.45, nz);  // darker toward the edge: it reads round
    const double bounce = 0.12 * smooth(0.2, 1, ny);         // warm floor light from below
    double v = (0.52 + 0.4 * s.key + 0.2 * s.fill) * rim;
    v = std::min(0.92, v);
    const double glint = s.glint;
    return {lerp(std::min(1.0, v + bounce), 1, glint), lerp(std::min(1.0, v + bounce * 0.6), 1, glint),
            lerp(std::min(1.0, v * 1.04), 1, glint), a};
}

// Frame 0: diffuse light by normal; frame 1: the reflection (bright windows on dark).
Rgba reflection(int frame, double x, double y) {
    const double nx = (x - kRim) / kRim, ny = (y - kRim) / kRim, r2 = nx * nx + ny * ny;
    const double nz = std::sqrt(std::max(0.0, 1 - r2));
    const Studio s = studio(nx, ny, nz);
    if (frame == 0) {
        const double v = 0.35 + 0.55 * s.key + 0.3 * s.fill;
        return {std::min(1.0, v), std::min(1.0, v), std::min(1.0, v * 1.05), 1};
    }
    const double v = std::min(1.0, s.glint + 0.08 * s.fill);
    return {v, v, v, 1};
}

void draw_veins(cairo_t* cr) {
    paint::Rng rng(31);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 16; ++i) {
        double ang = 2 * M_PI * i / 16 + rng.range(-0.2, 0.2), rr = rng.range(0.55, 0.66) * kRim;
        const double stop = rng.range(0.24, 0.34) * kRim;
        cairo_move_to(cr, kRim + rr * std::cos(ang), kRim + rr * std::sin(ang));
        double bend = rng.range(-0.05, 0.05);
        while (rr > stop) {
            rr -= 5;
            bend += rng.range(-0.03, 0.03);
            ang += bend;
            cairo_line_to(cr, kRim + rr * std::cos(ang), kRim + rr * std::sin(ang));
        }
        cairo_set_source_rgba(cr, 0.8, 0.16, 0.22, 0.5);
        cairo_set_line_width(cr, rng.range(1.2, 2.0));
        cairo_stroke(cr);
        const double ta = ang + rng.range(-0.7, 0.7);  // a twig off the vein's outer part
        const double tr = rng.range(0.42, 0.52) * kRim;
        cairo_move_to(cr, kRim + tr * std::cos(ang - 0.05), kRim + tr * std::sin(ang - 0.05));
        cairo_rel_line_to(cr, -12 * std::cos(ta), -12 * std::sin(ta));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
}

Rgba sclera(double x, double y) {
    const double r = std::hypot(x - kRim, y - kRim) / kRim;  // angle from the gaze axis / pi
    const double warm = 0.6 * smooth(0.38, 0.7, r);
    const double n = fbm(x / 24, y / 24, 7) - 0.5;
    return {1 - 0.02 * warm + 0.03 * n, 0.97 - 0.1 * warm + 0.03 * n, 0.95 - 0.12 * warm + 0.03 * n, 1};
}

struct Iris {
    std::uint32_t inner, outer, ring;
};
constexpr Iris kIris[8] = {
    {0xD6F05A, 0x23893A, 0xF2C230},  // green classic
    {0xC3DCF2, 0x2D5580, 0x8FB4D8},  // steel blue
    {0xFFE066, 0xC8561A, 0xFFF2A0},  // amber
    {0xF4F45C, 0x5E9E1C, 0x2E4A10},  // reptile
    {0xF2FDFF, 0x3FA6E0, 0xFFFFFF},  // ice blue
    {0xFFFFFF, 0xFF0000, 0xFFFFFF},  // rainbow (hue by angle)
    {0x202020, 0x050505, 0x000000},  // glossy black
    {0xFFF27A, 0xD01808, 0xFF8A1F},  // fire
};

double ch(std::uint32_t c, int shift) {
    return ((c >> shift) & 0xFF) / 255.0;
}

Rgba hue(double h) {
    auto f = [h](double n) {
        const double k = std::fmod(n + h * 6, 6);
        return 1 - std::max(0.0, std::min({k, 4 - k, 1.0}));
    };
    return {f(5), f(3), f(1), 1};
}

Rgba iris(int frame, double x, double y, double px) {
    const double dx = x - 64, dy = y - 64, r = std::hypot(dx, dy) / 63.5, ang = std::atan2(dy, dx);
    const double a = clamp01(0.5 + (63.5 - std::hypot(dx, dy)) / px);
    if (a <= 0) return {};
    const Iris& k = kIris[frame];
    const double fib = fbm(ang * 9 + 20, r * 3, 50 + frame, 3);  // radial fibres
    const double t = smooth(0.25, 1.0, r);
    Rgba c{lerp(ch(k.inner, 16), ch(k.outer, 16), t), lerp(ch(k.inner, 8), ch(k.outer, 8), t),
           lerp(ch(k.inner, 0), ch(k.outer, 0), t), a};
    if (frame == 5) {
        const Rgba h = hue(ang / (2 * M_PI) + 0.5);
        c = {lerp(1, h.r, 0.35 + 0.6 * t), lerp(1, h.g, 0.35 + 0.6 * t), lerp(1, h.b, 0.35 + 0.6 * t), a};
    }
    double light = 0.75 + 0.5 * fib;
    if (frame == 3) light *= 0.75 + 0.25 * smooth(0.35, 0.6, noise(x / 7, y / 7, 9));        // scales
    if (frame == 4) light *= 0.85 + 0.3 * std::pow(std::abs(std::cos(ang * 3)), 8);          // ice facets
    if (frame == 7) light *= 0.8 + 0.5 * smooth(0.45, 0.8, fbm(ang * 5, r * 5 - 3, 77, 3));  // flames
    const double collar = std::exp(-std::pow((r - 0.45) / 0.06, 2)) * 0.5;
    c.r = lerp(c.r * light, ch(k.ring, 16), collar);
    c.g = lerp(c.g * light, ch(k.ring, 8), collar);
    c.b = lerp(c.b * light, ch(k.ring, 0), collar);
    const double limbus = smooth(0.8, 1.0, r) * 0.6;
    const double pupil = smooth(0.27, 0.24, r);  // rest pupil: 0.09 / 0.35 of the iris
    const double dark = std::max(limbus, pupil);
    c.r *= 1 - dark;
    c.g *= 1 - dark;
    c.b *= 1 - dark;
    if (frame == 6) {  // a big window shine and a small one
        const double s1 = smooth(0.3, 0.22, std::hypot(dx / 63.5 + 0.36, dy / 63.5 + 0.36));
        const double s2 = smooth(0.12, 0.07, std::hypot(dx / 63.5 - 0.3, dy / 63.5 - 0.34));
        const double s = std::max(s1, s2);
        c = {lerp(c.r, 1, s), lerp(c.g, 1, s), lerp(c.b, 1, s), a};
    }
    return c;
}

SpriteSpec square(const char* name, int size, int frames) {
    SpriteSpec s;
    s.name = name;
    s.frames = frames;
    s.w = s.h = size;
    s.xorig = s.yorig = size / 2.0;
    s.trim = false;
    return s;
}

}  // namespace

void add_eye_art(Catalogue& c) {
    SpriteSpec ball = square("sEyeball", 256, 1);
    ball.draw = [](cairo_t* cr, int, int, int) {
        cairo_arc(cr, 128, 128, 256 / M_PI, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    };
    c.sprites.push_back(ball);
    SpriteSpec sphere = square("sEyeHDRI", 256, 1);
    sphere.draw = [](cairo_t* cr, int, int w, int h) { pixels(cr, w, h, hdri); };
    c.sprites.push_back(sphere);
    SpriteSpec refl = square("sEyeReflection", 256, 2);
    refl.draw = [](cairo_t* cr, int f, int w, int h) {
        pixels(cr, w, h, [f](double x, double y, double) { return reflection(f, x, y); });
    };
    c.sprites.push_back(refl);
    SpriteSpec tex = square("sEyeballTexture", 256, 1);
    tex.draw = [](cairo_t* cr, int, int w, int h) {
        pixels(cr, w, h, [](double x, double y, double) { return sclera(x, y); });
        draw_veins(cr);
    };
    c.sprites.push_back(tex);
    SpriteSpec pup = square("sPupilTextures", 128, 8);
    pup.draw = [](cairo_t* cr, int f, int w, int h) {
        pixels(cr, w, h, [f](double x, double y, double px) { return iris(f, x, y, px); });
    };
    c.sprites.push_back(pup);
}

}  // namespace bake::chr
