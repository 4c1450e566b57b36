// SpectacleRig: a game in room_game held in frenzy mode by hand (flag and timer set before each
// frame), with the camera, the controller and the recorded drawing at hand. Shared by the camera,
// caption and spawn tests.
#pragma once
#include "core/game_rig.h"
#include "frenzy/oCamera.h"
#include "frenzy/oZOQ.h"

struct SpectacleRig {
    GameRig rig;
    explicit SpectacleRig(double fps = 60) : rig(fresh_dir("spectacle"), fps) {
        rig.start();
        rig.frames(40);  // past the opening fade
    }
    Game& g() { return rig.g(); }
    Scene& scene() { return rig.scene(); }
    oZOQ& zoq() { return rig.zoq(); }
    oCamera& cam() { return scene().one<oCamera>(); }
    // One frame of frenzy mode with a full timer.
    void frenzy_frame() {
        zoq().ZOQ = 1;
        zoq().timer = 120;
        rig.frame();
    }
    void frenzy_frames(int n) {
        for (int i = 0; i < n; ++i) frenzy_frame();
    }
    // Lets frenzy mode run out in the next update.
    void end_frenzy() { zoq().timer = 0; }
};
