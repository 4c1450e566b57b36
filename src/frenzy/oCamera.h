// oCamera: moves the camera view of the game scene (shake and tilt in frenzy mode, back to rest
// outside it) and holds madness, the measure of how long frenzy mode has lasted.
#pragma once
#include "platform/audio/audio.h"
#include "platform/runtime/entity.h"

struct oCamera final : EntityOf<Kind::oCamera> {
    // x, y (the Entity position) are the shake target: the view's offset from its resting place.
    double a = 0;          // tilt phase, radians
    double timer = 0;      // frame steps until the next shake target
    double madness = 1;    // 1..4
    double rn = 100;       // rifle sequence counter
    int rs = 1;
    double fn = 0;
    double wn = 91;        // wow sequence counter
    int ws = 1;
    double gn = 91;        // guns sequence counter
    int gs = 1;
    SoundHandle ohbaby = 0, mdew = 0, wowsay = 0, shooting = 0;
    int crosses = 0;

    void create(Game& g) override;
    void update(Game& g) override;
};

// Madness grows by 0.002 per frame step in frenzy mode, up to 4; outside frenzy mode it is 1.
double next_madness(double madness, bool frenzy, double t);
