// The YOLO effect: two clips played once each, in either order. The one the trigger starts has its
// chain flag set and starts the other at its end; the other starts nothing. The end of frenzy mode
// cuts the chain: the playing clip stops with its sound and the second never comes.
#pragma once
#include "core/entity.h"
#include "platform/audio/audio.h"

// What both clips hold: the clip frame, their sound, the scale (W/168: the clips' 168 art pixels
// span the screen) and the chain flag (1: start the other clip at the end).
template <Kind K>
struct YoloClip : EntityOf<K> {
    double n = 0;
    SoundHandle snd = 0;
    double s = 1;
    int p = 0;

    void destroy(Game& g) override;  // stops the sound, however the clip ends

  protected:
    void open(Game& g, const char* sound);
};

// The first clip: sGranma (27 frames, 1.8 s) with its cap, to sndYoloBitch.
struct oGranma final : YoloClip<Kind::oGranma> {
    void create(Game& g) override;
    void draw(Game& g) override;
};

// The other clip: sYolooo (77 frames, about 5.1 s), to sndYolooo.
struct oYolooo final : YoloClip<Kind::oYolooo> {
    void create(Game& g) override;
    void draw(Game& g) override;
};

// The YOLO trigger: "YOLO" x6 for 6.5 s and one of the clips, even chance, with its chain flag set.
void start_yolo(Game& g);
