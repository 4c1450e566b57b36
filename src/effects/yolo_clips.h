// The YOLO effect: two clips played once each, in either order. The one the trigger starts has its
// chain flag set and starts the other at its end; the other starts nothing. The end of frenzy mode
// cuts the chain: the playing clip stops with its sound and the second never comes.
#pragma once
#include "platform/audio/audio.h"
#include "core/entity.h"

// The first clip: sGranma (27 frames, 1.8 s) with its cap, to sndYoloBitch.
struct oGranma final : EntityOf<Kind::oGranma> {
    double n = 0;         // clip frame
    SoundHandle snd = 0;  // sndYoloBitch
    double s = 1;         // W/168: the clip's 168 art pixels span the screen
    int p = 0;            // 1: start an oYolooo at the end

    void create(Game& g) override;
    void draw(Game& g) override;
    void destroy(Game& g) override;
};

// The other clip: sYolooo (77 frames, about 5.1 s), to sndYolooo.
struct oYolooo final : EntityOf<Kind::oYolooo> {
    double n = 0;
    SoundHandle snd = 0;  // sndYolooo
    double s = 1;
    int p = 0;            // 1: start an oGranma at the end

    void create(Game& g) override;
    void draw(Game& g) override;
    void destroy(Game& g) override;
};

// The YOLO trigger: "YOLO" x6 for 6.5 s and one of the clips, even chance, with its chain flag set.
void start_yolo(Game& g);
