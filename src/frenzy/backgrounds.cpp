// Backgrounds: the tints, the ray burst, the routine of each skin, and the backgrounds of the
// strips (skins 0, 8), the rings (1), the three pattern programs (2, 3, 4) and the frozen castle (5).
#include "frenzy/backgrounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/game.h"
#include "economy/skin_table.h"
#include "frenzy/calm_colours.h"
#include "frenzy/oCamera.h"
#include "frenzy/oSnowflake.h"
#include "frenzy/oZOQ.h"

namespace {

Colour frenzy_vignette(const Game& g, const oZOQ& z) {
    return z.ZOQ ? make_colour_hsv(z.hue + 192, 255, 255) : g.scene->clear_colour;
}

// A covering sprite: the view's size plus a hair, so that no edge shows, with the frame's middle
// at the view centre whatever the sprite's origin (the skin textures have theirs at the corner).
void draw_cover(Game& g, const Sprite& spr, double frame, double k, Colour tint) {
    const ViewCentre v = view_centre(g);
    const double xs = k * (g.w / double(spr.w) + 0.01), ys = k * (g.h / double(spr.h) + 0.01);
    const double a = -v.angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    const double ox = spr.w / 2.0 - spr.xorig, oy = spr.h / 2.0 - spr.yorig;
    const double x = v.x - (c * xs * ox + s * ys * oy), y = v.y - (-s * xs * ox + c * ys * oy);
    g.pf.gfx.draw_sprite(spr, frame, x, y, xs, ys, -v.angle, tint);
}

// The soft vignette of sPsyBack5 over the whole screen, as wide as the screen is high.
void draw_vignette(Game& g, const oZOQ& z, double alpha) {
    const Sprite& spr = g.assets.sprite("sPsyBack5");
    const ViewCentre v = view_centre(g);
    const double u = g.h / double(spr.w) + 0.01;
    g.pf.gfx.draw_sprite(spr, 1, v.x, v.y, u, u, -v.angle, frenzy_vignette(g, z), alpha);
}

void set_floats(Renderer& gfx, const char* name, std::initializer_list<float> v) {
    gfx.set_uniform(name, std::span<const float>(v.begin(), v.size()));
}

// A pattern program over a covering sprite, tinted cc1 with cc2 as its second colour. The pattern
// is opaque, so the layer replaces what lies under it.
void draw_pattern(Game& g, oZOQ& z, const char* program, const char* sprite, int frame, double n, bool ratio) {
    Renderer& gfx = g.pf.gfx;
    const Sprite& spr = g.assets.sprite(sprite);
    const TexRect r = gfx.sprite_uvs(spr, frame);
    gfx.set_shader(gfx.shader(program));
    gfx.set_uniform("n", float(n));
    if (ratio) gfx.set_uniform("ratio", float(double(g.h) / g.w));
    gfx.set_uniform("zoq", float(z.ZOQ));
    set_floats(gfx, "c2", {colour_r(z.cc2) / 255.f, colour_g(z.cc2) / 255.f, colour_b(z.cc2) / 255.f});
    set_floats(gfx, "scrd", {float(r.left), float(r.top), float(r.right), float(r.bottom)});
    gfx.set_alpha_blend(false);
    draw_cover(g, spr, frame, 1, z.cc1);
    gfx.set_alpha_blend(true);
    gfx.set_shader(-1);
}

// Skins 0 and 8: the light strips, stretched over the screen, and the glow over them.
// NOTE: stretched exactly to the screen the strips' outermost texels, half faded into the atlas
// border, leave a dark line round the screen; the usual hair more keeps it outside.
void draw_bg_omg(Game& g, oZOQ& z) {
    g.pf.gfx.set_alpha_blend(false);
    draw_cover(g, g.assets.sprite("sOMG"), std::floor(z.n), 1, z.cc1);
    g.pf.gfx.set_alpha_blend(true);
    draw_cover(g, g.assets.sprite("sOMGW"), 0, 1, z.cc2);
}

// Skin 5: snowflakes fall in front of a breathing castle under a vignette.
void draw_bg_frost(Game& g, oZOQ& z) {
    const double madness = g.room().one<oCamera>().madness;
    if (g.rng.chance(10 / (g.t * madness)))
        g.room().make<oSnowflake>(g.rng.random_range(g.w / 2.0, 1.5 * g.w), 0.4 * g.h);
    if (!z.ZOQ) z.cc1 = c_white;
    g.pf.gfx.set_alpha_blend(false);
    draw_cover(g, g.assets.sprite("sSkinBacks"), 0, 1.1 + 0.1 * std::sin(z.n / 60), z.cc1);
    g.pf.gfx.set_alpha_blend(true);
    draw_vignette(g, z, 0.6);
}

using BackgroundRoutine = void (*)(Game&, oZOQ&);
// By SkinBackground, in the order of its values.
constexpr std::array<BackgroundRoutine, 8> kBackgrounds{
    draw_bg_omg,          draw_bg_circles, draw_bg_go,    draw_bg_rainbow,
    draw_bg_interstellar, draw_bg_frost,   draw_bg_stars, draw_bg_bc,
};
static_assert(static_cast<std::size_t>(SkinBackground::signs) + 1 == kBackgrounds.size());

}  // namespace

ViewCentre view_centre(Game& g) {
    const View& v = g.pf.gfx.view();
    return {v.x + g.w / 2.0, v.y + g.h / 2.0, v.angle};
}

void draw_mem(Game& g, double x, double y, double k, Colour c, double alpha, double angle) {
    // NOTE: at most 40 rays as the game uses them; a larger k draws the first 40.
    std::array<Point2, 3 * 20> pts{};
    const double L = g.h, rad = std::numbers::pi / 180;
    std::size_t n = 0;
    for (int i = 0; i < k && n + 3 <= pts.size(); i += 2) {
        const double a0 = (360 * i / k - angle) * rad, a1 = (360 * (i + 1) / k - angle) * rad;
        pts[n++] = {x, y};
        pts[n++] = {x + L * std::cos(a0), y - L * std::sin(a0)};
        pts[n++] = {x + L * std::cos(a1), y - L * std::sin(a1)};
    }
    g.pf.gfx.draw_triangles(std::span<const Point2>(pts.data(), n), c, alpha);
}

bool ray_burst_step(double& membgt, double& membgpt, double mult, double t) {
    if (mult <= 5) {
        membgpt = 10;
        return false;
    }
    membgt -= t / 60;
    if (membgt > 0) {
        membgpt = 10;
        return true;
    }
    membgpt -= t / 60;
    if (membgpt <= 0) membgt = 3;
    return false;
}

void set_background_tints(Game& g, oZOQ& z) {
    Scene& sc = g.room();
    const bool swag = sc.count_kind(Kind::oYOLO) > 0;
    const bool weed = sc.count_kind(Kind::oFronzoWeed) > 0;
    const Colour jamaica = jamaica_tint(z.n);
    z.cc1 = weed && !swag ? jamaica : sc.clear_colour;
    if (swag)
        z.cc2 = kSwagColours[static_cast<std::size_t>(g.rng.irandom(2))];
    else if (weed)
        z.cc2 = jamaica;
    else
        z.cc2 = z.ZOQ ? make_colour_hsv(z.hue + 64, 255, 255) : c_white;
    if (g.flash_safe) {
        if (swag)
            z.cc2 = z.swag_tint.step(z.cc2, g.t);
        else
            z.swag_tint.reset(z.cc2);
    }
}

void draw_code_screen(Game& g, const oZOQ& z) {
    Renderer& gfx = g.pf.gfx;
    const ViewCentre v = view_centre(g);
    gfx.set_alpha_blend(false);
    draw_cover(g, g.assets.sprite("sCode"), std::floor(z.n / 4), 1, c_white);  // a hair over, as the strips
    gfx.set_alpha_blend(true);
    gfx.draw_sprite_tiled(g.assets.sprite("sCodeTile"), std::floor(z.n / 2), v.x, v.y, g.w / 300.0, g.h / 600.0,
                          g.room().clear_colour, 1);
}

void draw_skin_background(Game& g, oZOQ& z) {
    kBackgrounds[static_cast<std::size_t>(skin_row(g.skin).background)](g, z);
}

void draw_bg_circles(Game& g, oZOQ& z) {
    Renderer& gfx = g.pf.gfx;
    const Colour c = g.room().clear_colour, dark = merge_colour(c, c_black, 0.5);
    const double W = g.w, H = g.h;
    const double r = 1.1 * std::hypot(W, H) / 2 / 10, f = std::fmod(z.n, 30) / 30;
    gfx.set_alpha_blend(false);  // opaque discs: each simply replaces what it covers
    for (int i = 0; i <= 4; ++i) {
        gfx.draw_circle(W, H, (4 - i + f) * 2 * r, dark);
        // NOTE: the innermost light disc has a negative radius for half of each period: none then.
        const double light = (3.5 - i + f) * 2 * r;
        if (light > 0) gfx.draw_circle(W, H, light, c);
    }
    gfx.set_alpha_blend(true);
    draw_vignette(g, z, 1);
}

void draw_bg_go(Game& g, oZOQ& z) {
    draw_pattern(g, z, "shader_pokemongo", "sPsyBack2", 0, frac(z.stn / 100), false);
}

void draw_bg_rainbow(Game& g, oZOQ& z) {
    draw_pattern(g, z, "shader_rainbow", "sRizadozezaSkin", 2, frac(z.stn / 100), true);
}

void draw_bg_interstellar(Game& g, oZOQ& z) {
    draw_pattern(g, z, "shader_interstellar", "sPsyBack1", 0, std::fmod(z.stn / 100, 3), true);
}
