// oSnowflake: creation values, and the fall, spin and flip of its world draw.
#include "frenzy/oSnowflake.h"

#include <cmath>

#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/oCamera.h"
#include "frenzy/oZOQ.h"

// Gives each flake random size, spin and flip values, then moves and draws it in one pass, so the
// motion advances only when draw runs. Madness from oCamera speeds up all three movements.
void oSnowflake::create(Game& g) {
    s = g.rng.random_range(1, 2) * g.s;
    r = g.rng.random(360);
    rr = g.rng.random_range(-2, 2);
    yy = g.h / 120.0;
    xs = g.rng.random(1);
    xss = g.rng.random_range(-0.2, 0.2);
    depth = g.rng.chance(1) ? -5 : -7;
    hue = g.rng.random(255);
}

void oSnowflake::draw(Game& g) {
    const double madness = g.room().one<oCamera>().madness;
    const oZOQ& z = g.room().one<oZOQ>();
    const double calm = motion_pace(g.flash_safe);
    xs += g.t * xss * madness * calm;
    r += rr * g.t * madness * calm;
    // The fall leaves out calm; at madness 1 a flake drops one g.h in 120 frame steps, at madness
    // 4 in 30.
    y += yy * g.t * madness;
    if (y > 1.6 * g.h || g.skin != 5) {
        g.room().destroy(*this);
        return;
    }
    hue += 10 * g.t * colour_pace(g.flash_safe);
    const Colour c = z.ZOQ ? make_colour_hsv(hue, 255, 255) : c_white;
    // The sine takes the width through zero to negative, which mirrors the sprite and looks like
    // turning over.
    g.pf.gfx.draw_sprite(g.assets.sprite("sSnowflake"), 0, x, y, s * std::sin(xs), s, r, c);
}
