// frenzy_spawns: flying captions, explosions, frogs, the flyby, the clip, the rekt captions with
// their cool-downs, random big captions (and the T key) and the corner explosion.
#include "frenzy/spawns.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "frenzy/apparitions.h"
#include "frenzy/captions.h"
#include "frenzy/oBigText.h"
#include "frenzy/oCamera.h"
#include "frenzy/oText.h"
#include "frenzy/oZOQ.h"

double explosion_n(double mult, double madness) {
    const double log5 = std::log(mult + 0.1) / std::log(5.0);
    // NOTE: below mult 0.9 the logarithm turns negative and the floor of 8 holds.
    return std::max(8.0, 50 / log5 / madness);
}

namespace {

void explosion(Game& g) {
    Scene& sc = g.room();
    sc.make<oExplosion>(g.rng.random_range(g.w / 2.0, 1.5 * g.w), g.rng.random_range(g.h / 2.0, 1.5 * g.h));
    // The third and later explosions alive at once stay silent.
    if (sc.count<oExplosion>() < 3) {
        const SoundHandle h = g.pf.audio.play(g.assets.sound("sndExplosion"), false);
        g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
    }
}

// The rekt cool-downs are set even when big_text drops the text, and run only in frenzy mode.
void rekt(Game& g, oZOQ& z) {
    if (z.mult > 100 && z.rekt100 <= 0) {
        big_text(g, "SUPER#REKT|||");
        z.rekt100 = 10;
    }
    if (z.mult > 50 && z.rekt50 <= 0) {
        big_text(g, "REKT|||");
        z.rekt50 = 10;
    }
    if (z.rekt100 > 0) z.rekt100 -= g.t / 60;
    if (z.rekt50 > 0) z.rekt50 -= g.t / 60;
}

}  // namespace

void frenzy_spawns(Game& g, oZOQ& z) {
    Scene& sc = g.room();
    const double madness = sc.one<oCamera>().madness;
    if (sc.count<oText>() < 4) put_text(g, 0);
    if (g.rng.chance(explosion_n(z.mult, madness))) explosion(g);
    if (g.rng.chance(200 / madness)) sc.make<oFrog>(0, 0);
    if (g.rng.chance(6000 / madness)) sc.make<oSanic>(0, 0);
    if (g.rng.chance(6000 / madness)) sc.make<oWrongNumba>(0, 0);
    rekt(g, z);
    if (g.rng.chance(10000 / madness) || g.pf.input.pressed(Key::T)) {
        const auto i = static_cast<std::size_t>(g.rng.irandom(static_cast<double>(captions::kBig.size() - 1)));
        big_text(g, captions::kBig[i]);
    }
    if (z.mult > 50 && g.rng.chance(400 / madness)) sc.make<oExplosion2>(0, 0);
}
