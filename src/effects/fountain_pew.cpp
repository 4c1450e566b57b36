// FOUNTAIN PEW: the spinning drink, the flying bottles and the trigger's steps.
#include "effects/fountain_pew.h"

#include <cmath>

#include "audio/cues.h"
#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oText.h"

void start_fountain_pew(Game& g) {
    g.pf.audio.play(g.assets.sound("sndAirhorn"), false);
    g.room().make<oMTN>(0, 0);
    ZOQ_mult(g, "FOUNTAIN PEW", 6, 5);
    put_text(g, 5);
    oCamera& cam = g.room().one<oCamera>();
    // A drink sound still held from an earlier effect would otherwise play on unstoppable.
    stop_if_playing(g.pf.audio, cam.mdew);
    cam.mdew = g.pf.audio.play(g.assets.sound("sndMountainDew"), false);
    play_haptic(g, haptic_fx::fountain_pew);
}

void oMTN::overlay(Game& g) {
    const double sc = 5 * g.s;
    g.pf.gfx.draw_sprite(g.assets.sprite("sMTN"), 0, g.w / 2.0, g.h / 2.0, sc, sc, a);
    a += 20 * motion_pace(g.flash_safe);  // NOTE: per frame, not per frame step
    t -= g.t / 60;
    if (t < 0) {
        g.room().destroy(*this);
        return;
    }
    end_with_frenzy(g, *this);
}

void throw_bottle(Game& g) {
    const double x = g.rng.chance(1) ? g.w / 5.0 : 1.8 * g.w;
    g.room().make<oMTNbottle>(x, g.rng.random_range(g.h / 2.0, 1.5 * g.h));
}

void oMTNbottle::create(Game& g) {
    a = g.rng.random_range(-180, 180);
    t = x < g.w ? 1 : -1;
    depth = kEffectDepth;
}

void oMTNbottle::draw(Game& g) {
    const double sc = 2 * g.s;
    g.pf.gfx.draw_sprite(g.assets.sprite("sMTNbottle"), 0, x, y, sc, sc, a);
    a += 10 * g.t * motion_pace(g.flash_safe) * (a < 0 ? -1 : 1);
    x += 20 * g.s * g.t * t;
    y += g.rng.random_range(-3, 3) * g.s * g.t;
    if (std::abs(x - g.w) > g.w) {
        g.room().destroy(*this);
        return;
    }
    end_with_frenzy(g, *this);
}
