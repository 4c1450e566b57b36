// The two YOLO clips and their trigger.
#include "effects/yolo_clips.h"

#include "core/game.h"
#include "effects/pinned_draw.h"
#include "frenzy/kit.h"
#include "frenzy/oMultiplier.h"

namespace {

constexpr double kGranmaFrames = 27, kYoloooFrames = 77;

// Ends a clip: its sound stops; a chained clip that ran to its end (frenzy still on) starts the other.
template <class Next, class Clip>
void end_clip(Game& g, Clip& c) {
    stop_if_playing(g.pf.audio, c.snd);
    if (c.p == 1 && frenzy_on(g)) g.room().make<Next>(0, 0);
    g.room().destroy(c);
}

}  // namespace

template <Kind K>
void YoloClip<K>::open(Game& g, const char* sound) {
    this->depth = kEffectDepth;
    s = g.w / 168.0;
    snd = g.pf.audio.play(g.assets.sound(sound), false);
}

template <Kind K>
void YoloClip<K>::destroy(Game& g) {
    stop_if_playing(g.pf.audio, snd);
}

template struct YoloClip<Kind::oGranma>;
template struct YoloClip<Kind::oYolooo>;

void oGranma::create(Game& g) {
    open(g, "sndYoloBitch");
}

void oGranma::draw(Game& g) {
    if (!frenzy_on(g)) return end_clip<oYolooo>(g, *this);
    draw_pinned(g, "sGranma", n, 0, g.h, s);
    // The cap sits at (90, -160) art pixels of the clip from its anchor.
    draw_pinned(g, "sCap", 0, 90 * s, g.h - 160 * s, s / 2);
    clip_step(g, n);
    if (n >= kGranmaFrames) end_clip<oYolooo>(g, *this);
}

void oYolooo::create(Game& g) {
    open(g, "sndYolooo");
}

void oYolooo::draw(Game& g) {
    if (!frenzy_on(g)) return end_clip<oGranma>(g, *this);
    draw_pinned(g, "sYolooo", n, g.w / 2.0, g.h, s);
    clip_step(g, n);
    if (n >= kYoloooFrames) end_clip<oGranma>(g, *this);
}

void start_yolo(Game& g) {
    ZOQ_mult(g, "YOLO", 6.5, 6);
    if (g.rng.chance(1))
        g.room().make<oGranma>(0, 0).p = 1;
    else
        g.room().make<oYolooo>(0, 0).p = 1;
}
