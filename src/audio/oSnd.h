// oSnd: one sound played once and cut after a set time; long ones fade out before the cut.
// Made by custom_snd (cues.h); lives across pages and frenzy mode until its cut.
#pragma once
#include "core/entity.h"
#include "platform/audio/audio.h"

struct oSnd final : EntityOf<Kind::oSnd> {
    SoundHandle snd = 0;  // the playing sound
    double t = 0;         // seconds left before the cut
    double g = 0;         // fade threshold in seconds (1.5 for sounds asked for above 3.5 s)

    void update(Game& g) override;
};
