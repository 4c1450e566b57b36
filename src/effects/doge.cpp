// DOGE: the controller's due count of dogs, the dogs' woof, drawing and run.
#include "effects/doge.h"

#include <cmath>
#include <numbers>

#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"

namespace {
constexpr double kDeg = std::numbers::pi / 180;
}  // namespace

void start_doge(Game& g) {
    ZOQ_mult(g, "DOGE", 7, 6);
    g.room().make<oDogeController>(0, 0);
}

void oDogeController::create(Game& g) {
    r = g.rng.random(360);
}

void oDogeController::update(Game& g) {
    if (end_with_frenzy(g, *this)) return;
    // Counts from elapsed time, so a long frame catches up: at t = 5.5, floor(0.5 × 3) = 1 dog is
    // due; at t = 5, three.
    const int due = static_cast<int>(std::floor((6 - t) * 3));
    if (doges < due) {
        // The missing dogs leave together, from W behind the centre, shifted sideways.
        const double shift = g.rng.random_range(-g.w / 2.0, g.w / 2.0);
        const double c = std::cos(r * kDeg), s = std::sin(r * kDeg);
        // The centre is (g.w, g.h) and y grows downwards, hence the flipped sine. With r = 0 the
        // pack starts at (0, g.h - shift) and runs right.
        const double sx = g.w - c * g.w - s * shift, sy = g.h + s * g.w - c * shift;
        for (int i = doges; i < due; ++i) g.room().make<oDoge>(sx, sy).dir = r;
        doges = due;
    }
    t -= g.t / 60;
    if (t < 0) g.room().destroy(*this);
}

void oDoge::create(Game& g) {
    rot = g.rng.random_range(-20, 20);
    s = g.rng.random_range(0.8, 1.2);
    xx = g.rng.chance(1) ? -1 : 1;
    spd = g.w / 30.0;
    depth = kEffectDepth;
    const SoundHandle h = g.pf.audio.play(g.assets.sound("sndWoof"), false);
    g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
}

void oDoge::draw(Game& g) {
    const double sc = 3 * g.s * s;
    // The -90 means a dog heading straight up (dir 90) is drawn with only its own tilt.
    g.pf.gfx.draw_sprite(g.assets.sprite("sDoge"), 0, x, y, sc * xx, sc, rot + dir - 90);
    if (end_with_frenzy(g, *this)) return;
    // The limit must exceed the starting distance, at most about 1.12 × g.w with the largest
    // shift, or dogs would vanish on their first draw.
    if (std::hypot(x - g.w, y - g.h) > 1.2 * g.w) {
        g.room().destroy(*this);
        return;
    }
    x += std::cos(dir * kDeg) * spd * g.t;
    y -= std::sin(dir * kDeg) * spd * g.t;
}
