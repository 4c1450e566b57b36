// oFronzoWeed and the 420 BLAZE IT trigger.
#include "effects/oFronzoWeed.h"

#include <array>
#include <cmath>

#include "audio/cues.h"
#include "audio/oSound.h"
#include "core/game.h"
#include "effects/pinned_draw.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"

namespace {
// The frames run from 0 to 82, so a counter of 83 is past the last one.
constexpr double kWeedFrames = 83;
}  // namespace

void oFronzoWeed::create(Game& g) {
    depth = kEffectDepth;
    s = g.w / 200.0;
}

void oFronzoWeed::draw(Game& g) {
    if (end_with_frenzy(g, *this)) return;
    // Drawn before the counter steps, so the clip opens on frame 0 and is removed before a frame
    // 83 could be drawn.
    draw_pinned(g, "sFronzoWeed", n, g.w / 2.0, g.h, s);
    clip_step(g, n);
    if (n >= kWeedFrames) g.room().destroy(*this);
}

void start_blaze(Game& g) {
    g.room().one<oSound>().take_slots(g, g.assets.sound("sndBlazeTrack"));
    ZOQ_mult(g, "420 BLAZE IT", 6, 7);
    g.room().make<oFronzoWeed>(0, 0);
    play_haptic(g, haptic_fx::blaze);
}
