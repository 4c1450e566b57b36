// oAnon: the ANONYMOUS effect, 7 seconds behind a white flash at each end. While it exists the
// code screen replaces the background, the mask replaces the character and the director starts
// no screams; sndSkillEscape, fading in, has taken the scream slot.
#pragma once
#include "core/entity.h"

struct oAnon final : EntityOf<Kind::oAnon> {
    double t = 7;  // seconds left

    void create(Game& g) override;
    void update(Game& g) override;
};

// The ANONYMOUS trigger: oAnon, "ANONIMAS" x10 for 7 s, the music takeover with sndAnonTrack, the
// opening flash.
void start_anon(Game& g);
