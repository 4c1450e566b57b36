// oKrando and the KRANDO trigger.
#include "effects/oKrando.h"

#include <algorithm>
#include <cmath>

#include "audio/oSound.h"
#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"

namespace {
constexpr double kHitAt = 2, kSinkFrom = 6.5, kKrandoEnd = 8;
}  // namespace

void oKrando::create(Game& g) {
    depth = kEffectDepth;
    g.room().one<oSound>().take_slots(g, g.assets.sound("sndKrandoTrack"));
}

void oKrando::draw(Game& g) {
    // NOTE: checked before the hit, so a KRANDO cut short by the end of frenzy mode never hits.
    if (end_with_frenzy(g, *this)) return;
    t += g.t / 60;
    if (t >= kHitAt && trigger == 1) {
        g.pf.audio.play(g.assets.sound("sndHit"), false);
        ZOQ_mult(g, "KRANDO", 6, 8);
        trigger = 0;
    }
    // A quarter circle in time: slow at first, at full size and the world centre by the hit.
    const double k = std::min(t, kHitAt) / kHitAt;
    const double c = std::sqrt(1 - k * k);
    const double wy = g.h / 2.0 * (2 + c + std::max(t - kSinkFrom, 0.0));
    const double sc = 4 * g.s * (1 - c);
    g.pf.gfx.draw_sprite(g.assets.sprite("sKrando"), 0, g.w, wy, sc, sc);
    if (t > kKrandoEnd) g.room().destroy(*this);
}

void start_krando(Game& g) {
    g.room().make<oKrando>(0, 0);
}
