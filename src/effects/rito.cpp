// RITO: the bags, the falling chips and the trigger's steps.
#include "effects/rito.h"

#include <cmath>

#include "audio/cues.h"
#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oText.h"

// The bags stand 0.375 H above and below the world centre: with H = 800, at y = 500 and 1100.
void start_rito(Game& g) {
    g.room().make<oDoritos>(g.w, 0.625 * g.h);
    g.room().make<oDoritos>(g.w, 1.375 * g.h);
    ZOQ_mult(g, "RITO", 5, 4);
    put_text(g, 4);
    g.pf.audio.play(g.assets.sound("sndAirhorn"), false);
    play_haptic(g, haptic_fx::rito);
}

void oDoritos::create(Game&) {
    depth = kEffectDepth;
}

void oDoritos::draw(Game& g) {
    const double sc = 3 * g.s;
    // s is a phase in radians, so the bag rocks up to 30 degrees to either side.
    g.pf.gfx.draw_sprite(g.assets.sprite("sDoritos"), 0, x, y, sc, sc, 30 * std::sin(s));
    s += g.t / 2 * motion_pace(g.flash_safe);
    time -= g.t / 60;
    if (time < 0) {
        g.room().destroy(*this);
        return;
    }
    end_with_frenzy(g, *this);
}

// Starts above the resting view, whose top edge is at H/2, so chips fall into sight.
void drop_chip(Game& g) {
    g.room().make<oChitos>(g.rng.random_range(5 * g.w / 8.0, 11 * g.w / 8.0), g.h / 4.0);
}

void oChitos::create(Game& g) {
    n = static_cast<int>(g.rng.irandom(1));
    sd = g.rng.random_range(2, 2.8);
    // The random sign picks the spin direction, which draw() reads back from a.
    a = g.rng.random(360) * (g.rng.chance(1) ? 1 : -1);
    depth = kEffectDepth;
}

void oChitos::draw(Game& g) {
    const double sc = sd * g.s;
    g.pf.gfx.draw_sprite(g.assets.sprite("sChitos"), n, x, y, sc, sc, a);
    // The fall from H/4 to 2H takes about 53 steps, just under a second. There is no frenzy check
    // here, so chips in the air finish falling after the mode ends.
    y += g.h / 30.0 * g.t;
    if (y > 2 * g.h) {
        g.room().destroy(*this);
        return;
    }
    a += 10 * g.t * motion_pace(g.flash_safe) * (a < 0 ? -1 : 1);
}
