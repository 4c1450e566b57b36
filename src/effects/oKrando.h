// oKrando: the KRANDO effect. It takes the music at once (sndKrandoTrack on both slots), zooms in
// from the bottom of the resting view for two seconds, hits ("KRANDO" x8 for 6 s, sndHit), stands
// until second 6.5 and sinks away by second 8. Its clock also drives the white flashes of the
// frenzy clear colour and the camera's screen crack. Unlike the clips it is placed in the world,
// so it shakes and tilts with the camera.
#pragma once
#include "core/entity.h"

struct oKrando final : EntityOf<Kind::oKrando> {
    double t = 0;     // clock, seconds
    int trigger = 1;  // 1 until the hit at second 2 is done

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The KRANDO trigger: one figure, which brings its music and multiplier itself.
void start_krando(Game& g);
