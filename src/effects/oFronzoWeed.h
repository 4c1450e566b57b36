// oFronzoWeed: the 420 BLAZE IT clip (sFronzoWeed, 83 frames, about 5.5 s) at the bottom centre
// of the screen. It has no sound of its own: its trigger puts sndBlazeTrack in place of the music.
// While it exists (and no SWAG effect runs) the backgrounds' two tints cycle red, yellow, green
// (jamaica_tint, frenzy/calm_colours.h).
#pragma once
#include "core/entity.h"
#include "platform/gfx/colour.h"

struct oFronzoWeed final : EntityOf<Kind::oFronzoWeed> {
    double n = 0;  // clip frame
    double s = 1;  // W/200: the clip's 200 art pixels span the screen

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The 420 BLAZE IT trigger: the music takeover with sndBlazeTrack, "420 BLAZE IT" x7 for 6 s, the
// clip, haptic effect 28.
void start_blaze(Game& g);
