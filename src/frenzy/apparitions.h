// The random apparitions of frenzy mode, a family of small world-drawn kinds made by the frenzy
// spawns (spawns.h): explosions, the big corner explosion, frogs across the centre, the Sanic
// flyby and the full-screen wrong-number clip. All but oExplosion end with frenzy mode.
#pragma once
#include "core/entity.h"

// A cartoon explosion at a point; it always plays its 21 frames to the end.
struct oExplosion final : EntityOf<Kind::oExplosion> {
    double n = 0;     // frame counter
    double rot = 0;   // degrees
    double size = 1;  // size factor
    void create(Game& g) override;
    void draw(Game& g) override;
};

// A big explosion that bursts from a top corner of the screen.
struct oExplosion2 final : EntityOf<Kind::oExplosion2> {
    double n = 0;
    double scale = 1;
    int side = 1;  // 1: from the top-left corner, -1: from the top-right
    void create(Game& g) override;
    void draw(Game& g) override;
};

// A spinning frog that flies in from the circle of radius H, across the world centre.
struct oFrog final : EntityOf<Kind::oFrog> {
    double n = 0;
    double a = 0;    // spin angle, degrees; its sign gives the spin direction
    double dir = 0;  // heading, degrees
    void create(Game& g) override;
    void draw(Game& g) override;
};

// The runner who crosses the whole world in about 105 frame steps, shouting captions.
struct oSanic final : EntityOf<Kind::oSanic> {
    double a = 0;  // heading, degrees
    double phase = 0;
    void create(Game& g) override;
    void draw(Game& g) override;
};

// The wrong-number clip, covering the screen for one second, upright on screen.
struct oWrongNumba final : EntityOf<Kind::oWrongNumba> {
    double n = 0;
    double scale = 1;
    int mirror = 1;
    void create(Game& g) override;
    void draw(Game& g) override;
};

// Depths in the world draw: the clip behind the other apparitions, all under the captions.
inline constexpr int kWrongNumbaDepth = -2;
inline constexpr int kApparitionDepth = -4;
