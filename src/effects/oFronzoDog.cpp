// BEARDIE (oFronzoDog): placement on an edge, the slide in and out, and the pop by any pointer's press.
#include "effects/oFronzoDog.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/cues.h"
#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/kit.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"

namespace {
constexpr double kDeg = std::numbers::pi / 180;
constexpr const char* kQuips[] = {"sndQuip1", "sndQuip2", "sndQuip3"};
}  // namespace

void start_beardie(Game& g) {
    Random& r = g.rng;
    const double w = g.w, h = g.h;
    double x = 0, y = 0;
    if (r.chance(1)) {  // top or bottom edge
        y = r.chance(1) ? h / 2 : 1.5 * h;
        x = r.random_range(w / 2, 1.5 * w);
    } else {  // left or right edge
        x = r.chance(1) ? w / 2 : 1.5 * w;
        y = r.random_range(h / 2, 1.5 * h);
    }
    oFronzoDog& d = g.room().make<oFronzoDog>(x, y);
    d.xx = x;
    d.yy = y;
    d.angle = std::atan2(-(h - y), w - x) / kDeg;
    // NOTE: placed at once by the slide rule, so its first frame is already H/6 outside the
    // edge rather than on the edge for one frame before it jumps out.
    d.place(g);
}

void oFronzoDog::create(Game&) {
    depth = kEffectDepth;
}

void oFronzoDog::place(const Game& g) {
    const double d = g.h / 6.0 * std::min(shift, 1.0);
    x = xx + std::cos(angle * kDeg) * d;
    y = yy - std::sin(angle * kDeg) * d;
}

bool oFronzoDog::hit(const Game& g, double wx, double wy) const {
    const Sprite& spr = g.assets.sprite("sBeard");
    const double sc = 4 * g.s;
    const double left = x - spr.xorig * sc, top = y - spr.yorig * sc;
    return wx >= left && wx <= left + spr.w * sc && wy >= top && wy <= top + spr.h * sc;
}

void oFronzoDog::pop(Game& g) {
    const auto q = static_cast<std::size_t>(g.rng.irandom(2));
    const SoundHandle h = g.pf.audio.play(g.assets.sound(kQuips[q]), false);
    g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
    ZOQ_mult(g, "BEARDIE", 4, 2);
    play_haptic(g, haptic_fx::beardie_pop);
    g.room().destroy(*this);
}

void oFronzoDog::update(Game& g) {
    // Several fingers on it in one frame pop it once.
    const View& v = play_view(g);
    for (const Pointer& p : g.pf.input.pointer) {
        if (!p.pressed) continue;
        if (const Point2 at = view_to_world(g, v, p.x, p.y); hit(g, at.x, at.y)) {
            pop(g);
            return;
        }
    }
}

void oFronzoDog::draw(Game& g) {
    n += g.t / 2;
    const double sc = 4 * g.s;
    // Drawn where the game's view puts it on the screen, however calm the drawn view: the player
    // taps it where they see it.
    Point2 at{x, y};
    double rot = angle - 90;
    if (g.flash_safe) {
        const View &play = play_view(g), &shown = g.pf.gfx.view();
        const Point2 on_screen = world_to_view(g, play, x, y);
        at = view_to_world(g, shown, on_screen.x, on_screen.y);
        rot += play.angle - shown.angle;
    }
    g.pf.gfx.draw_sprite(g.assets.sprite("sBeard"), std::floor(n), at.x, at.y, sc, sc, rot);
    if (end_with_frenzy(g, *this)) return;
    shift += shifts * g.t / 30;
    if (shift > 3) shifts = -1;
    if (shift < -1) {
        g.room().destroy(*this);
        return;
    }
    place(g);
}
