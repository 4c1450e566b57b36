// LSD CATS: the emitter's clock and multiplier, the cats' path, meow and two-layer colour drawing.
#include "effects/lsd_cats.h"

#include <array>
#include <cmath>
#include <numbers>

#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"

namespace {
// Degrees to radians, for std::cos and std::sin.
constexpr double kDeg = std::numbers::pi / 180;
}  // namespace

void start_lsd_cats(Game& g) {
    g.room().make<oPCats>(0, 0);
}

void oPCats::update(Game& g) {
    // Ending here also stops new cats; those already flying check for the end of frenzy mode
    // themselves.
    if (end_with_frenzy(g, *this)) return;
    // About 5.5 cats a second at any frame rate.
    if (t < 5 && g.rng.chance(10 / g.t)) g.room().make<oPsyCat>(0, 0);
    t += g.t / 60;
    // Clearing trigger makes the multiplier a single payment, although this test holds for the
    // rest of the emitter's life.
    if (t > 1 && trigger == 1) {
        ZOQ_mult(g, "LSD CATS", 6, 5);
        trigger = 0;
    }
    if (t > 5) g.room().destroy(*this);
}

// Starts the cat on a circle of radius H round the world centre (W, H) and aims it back across, up
// to 10 degrees off. With a = 90 it starts at (W, 0) and dir is 260 to 280, which is downwards
// because y grows down the screen. The same a then serves as its rotation.
void oPsyCat::create(Game& g) {
    a = g.rng.random_range(-360, 360);
    dir = a + 180 + g.rng.random_range(-10, 10);
    n = static_cast<int>(g.rng.irandom(2));
    x = g.w + std::cos(a * kDeg) * g.h;
    y = g.h - std::sin(a * kDeg) * g.h;
    depth = kEffectDepth;
}

void oPsyCat::draw(Game& g) {
    const double d = std::hypot(x - g.w, y - g.h);
    if (d < g.w / 2.0 && meow == 1) {
        meow = 0;
        const SoundHandle h = g.pf.audio.play(g.assets.sound("sndMeow"), false);
        g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
    }
    hue += 8 * g.t * colour_pace(g.flash_safe);
    a += 3 * g.t * motion_pace(g.flash_safe) * (a < 0 ? -1 : 1);
    // The limit lies 100 beyond the starting distance H, so a new cat is not removed before it has
    // crossed.
    if (d > g.h + 100) {
        g.room().destroy(*this);
        return;
    }
    if (end_with_frenzy(g, *this)) return;
    x += std::cos(dir * kDeg) * 8 * g.t;
    y -= std::sin(dir * kDeg) * 8 * g.t;

    Renderer& gfx = g.pf.gfx;
    const Sprite& spr = g.assets.sprite("sPsyCats");
    const double sc = 3 * g.s;
    const Colour back = make_colour_hsv(-hue, (std::sin(hue / 10) + 1) / 2 * 255, (std::sin(hue / 11) + 1) / 2 * 255);
    // Each variant owns two frames: n = 2 draws frame 5 as the tinted back layer, then frame 4
    // over it through the hue shader.
    gfx.draw_sprite(spr, 2 * n + 1, x, y, sc, sc, a, back);
    const std::array<float, 3> shift{static_cast<float>(hue / 255), 1, 0};
    gfx.set_shader(gfx.shader("shader_hueshift"));
    gfx.set_uniform("shift", std::span<const float>(shift));
    gfx.draw_sprite(spr, 2 * n, x, y, sc, sc, a);
    gfx.set_shader(-1);
}
