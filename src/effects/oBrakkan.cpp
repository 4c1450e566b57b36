// oBrakkan, oBulletHole and the ASSAULT FLAPPY trigger.
#include "effects/oBrakkan.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "effects/pinned_draw.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"

namespace {
constexpr double kFlappyEnd = 80;   // counter at which the figure has sunk away
constexpr double kHolesUntil = 60;  // no new holes in the last 20 counts
constexpr int kLoopFrames = 18;
constexpr int kBulletHoleDepth = kEffectDepth - 1;  // over the figure
}  // namespace

double brakkan_rise(double n) {
    return std::min(40 - std::abs(n - 40), 15.0) / 15;
}

int brakkan_frame(double n) {
    const int m = static_cast<int>(std::floor(n));
    const int f = m % kLoopFrames;
    return (m / kLoopFrames) % 2 == 0 ? f : kLoopFrames - 1 - f;
}

void oBrakkan::create(Game& g) {
    depth = kEffectDepth;
    snd = g.pf.audio.play(g.assets.sound("sndAssaultRifle"), true);
}

void oBrakkan::draw(Game& g) {
    clip_step(g, n);
    if (n > kFlappyEnd || !frenzy_on(g)) {
        g.room().destroy(*this);  // destroy() stops the rifle fire
        return;
    }
    const double oy = 1.5 * g.h - 0.5 * g.h * brakkan_rise(n);
    const Sprite& spr = g.assets.sprite("sBrakkan");
    const double sc = static_cast<double>(g.w) / spr.w;
    draw_pinned(g, spr, brakkan_frame(n), g.w / 2.0, oy, sc, sc);
    // NOTE: the hole chance is per frame, not scaled by the frame step.
    if (n < kHolesUntil && g.rng.chance(3))
        g.room().make<oBulletHole>(static_cast<double>(g.rng.irandom(g.w)), static_cast<double>(g.rng.irandom(g.h)));
}

void oBrakkan::destroy(Game& g) {
    stop_if_playing(g.pf.audio, snd);
}

void oBulletHole::create(Game& g) {
    depth = kBulletHoleDepth;
    a = g.rng.random(360);
}

void oBulletHole::draw(Game& g) {
    t -= g.t / 60;
    if (t < 0 || !frenzy_on(g)) {
        g.room().destroy(*this);
        return;
    }
    draw_pinned(g, g.assets.sprite("sBulletHole"), 0, x, y, 2 * g.s, 2 * g.s, a, c_white, std::min(4 * t, 1.0));
}

void start_flappy(Game& g) {
    g.room().make<oBrakkan>(0, 0);
    ZOQ_mult(g, "ASSAULT FLAPPY", 5, 7);
}
