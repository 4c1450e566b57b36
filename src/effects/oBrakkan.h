// The ASSAULT FLAPPY effect: oBrakkan rises from below the bottom edge, plays its 18-frame clip
// back and forth to the looping rifle fire for about 5.3 s and sinks away; for its first 4 s it
// knocks bullet holes (oBulletHole) into the screen, each living 2 s.
#pragma once
#include "core/entity.h"
#include "platform/audio/audio.h"

struct oBrakkan final : EntityOf<Kind::oBrakkan> {
    double n = 0;         // clip frame counter, 0..80
    SoundHandle snd = 0;  // sndAssaultRifle, looping

    void create(Game& g) override;
    void draw(Game& g) override;
    void destroy(Game& g) override;
};

// x, y are an overlay point: the hole stays at its screen place while the world shakes.
struct oBulletHole final : EntityOf<Kind::oBulletHole> {
    double t = 2;  // seconds left
    double a = 0;  // on-screen rotation, degrees

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The height of the figure at counter n, 0 (half a screen below the edge) to 1 (at the edge).
double brakkan_rise(double n);
// The clip frame shown at counter n: 0..17 forward, then 17..0 back, and so on.
int brakkan_frame(double n);

// The ASSAULT FLAPPY trigger: the figure and "ASSAULT FLAPPY" x7 for 5 s.
void start_flappy(Game& g);
