// The apparitions' creation, drawing, motion and end. Headings are degrees counter-clockwise with
// y downward, so a step along heading a is (cos a, -sin a).
#include "frenzy/apparitions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/kit.h"
#include "frenzy/oText.h"
#include "frenzy/oZOQ.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180;

double view_angle(Game& g) {
    return g.pf.gfx.view().angle;
}
// The world centre is (g.w, g.h), so whole widths and heights are subtracted, not halves.
double from_centre(const Game& g, const Entity& e) {
    return std::hypot(e.x - g.w, e.y - g.h);
}

}  // namespace

void oExplosion::create(Game& g) {
    n = 0;
    rot = g.rng.random(360);
    size = g.rng.random_range(1, 1.5);
    depth = kApparitionDepth;
}

void oExplosion::draw(Game& g) {
    const double sc = 4 * g.s * size;
    g.pf.gfx.draw_sprite(g.assets.sprite("sExplosion1"), std::floor(n), x, y, sc, sc, rot);
    n += g.t / 2;
    // The test follows the draw and the step, so frame 20 is the last one shown.
    if (n >= 21) g.room().destroy(*this);
}

void oExplosion2::create(Game& g) {
    n = 0;
    scale = g.w / 168.0;
    side = g.rng.choose({-1, 1});
    depth = kApparitionDepth;
    const SoundHandle h = g.pf.audio.play(g.assets.sound("sndExplosionAllahAkbar"), false);
    g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
}

void oExplosion2::draw(Game& g) {
    // Puts the anchor half a percent of the width outside the screen: side 1 gives -0.005 w, side
    // -1 gives 1.005 w.
    const double hx = (1 - 1.01 * side) / 2 * g.w;
    // The corner's world point is found again each draw, as the view may have moved since.
    x = guixy2x(g, hx, 0);
    y = guixy2y(g, hx, 0);
    g.pf.gfx.draw_sprite(g.assets.sprite("sExplosion2"), std::floor(n), x, y, 1.01 * scale, 1.01 * scale * side,
                         -90 - view_angle(g));
    n += g.t / 4;
    if (!frenzy_on(g) || n >= 25) g.room().destroy(*this);
}

void oFrog::create(Game& g) {
    a = g.rng.random_range(-360, 360);
    x = g.w + g.h * std::cos(a * kDeg);
    y = g.h - g.h * std::sin(a * kDeg);
    // The start lies at angle a from the centre, so a + 180 points back at it; the 10 degrees
    // either way vary the path. dir stays fixed while a goes on as the spin.
    dir = a + 180 + g.rng.random_range(-10, 10);
    n = 0;
    depth = kApparitionDepth;
}

void oFrog::draw(Game& g) {
    n += g.t / 2;
    a += 3 * g.t * (a > 0 ? 1 : a < 0 ? -1 : 0);
    g.pf.gfx.draw_sprite(g.assets.sprite("sFrog"), std::floor(n), x, y, 4 * g.s, 4 * g.s, a);
    // The frog starts at distance h, so the extra 100 keeps it alive at first and lets it leave on
    // the far side.
    if (from_centre(g, *this) > g.h + 100 || !frenzy_on(g)) {
        g.room().destroy(*this);
        return;
    }
    x += 8 * g.t * std::cos(dir * kDeg);
    y -= 8 * g.t * std::sin(dir * kDeg);
}

void oSanic::create(Game& g) {
    a = g.rng.random(360);
    // Starts 2 w from the centre, on the side opposite to the heading, so the path runs straight
    // through it.
    x = g.w - 2.0 * g.w * std::cos(a * kDeg);
    y = g.h + 2.0 * g.w * std::sin(a * kDeg);
    phase = 0;
    depth = kApparitionDepth;
    g.pf.audio.play(g.assets.sound("sndSanic"), false);
    put_text(g, 7);
}

void oSanic::draw(Game& g) {
    g.pf.gfx.draw_sprite(g.assets.sprite("sSanic"), 0, x, y, 6 * g.s, 6 * g.s, a + 40 * std::sin(phase));
    phase += g.t / 2;
    const double step = 2.0 * g.w / 50 * g.t;
    x += step * std::cos(a * kDeg);
    y -= step * std::sin(a * kDeg);
    // The limit must exceed the starting distance of 2 w. The path is 4.2 w long at 0.04 w per
    // unit of g.t, hence 105 units.
    if (from_centre(g, *this) > 2.2 * g.w || !frenzy_on(g)) g.room().destroy(*this);
}

void oWrongNumba::create(Game& g) {
    n = 0;
    // The larger ratio covers both directions: at 390 x 844 the ratios are 4.76 and 6.49, so 6.49
    // is taken, plus one percent to hide the edges.
    scale = std::max(g.w / 82.0, g.h / 130.0) * 1.01;
    mirror = g.rng.choose({-1, 1});
    depth = kWrongNumbaDepth;
}

void oWrongNumba::draw(Game& g) {
    x = guixy2x(g, g.w / 2.0, g.h / 2.0);
    y = guixy2y(g, g.w / 2.0, g.h / 2.0);
    g.pf.gfx.draw_sprite(g.assets.sprite("sWrongNumba"), std::floor(n), x, y, scale * mirror, scale, -view_angle(g));
    n += g.t / 4;
    if (n >= 15 || !frenzy_on(g)) g.room().destroy(*this);
}
