// RITO: two swaying chip bags (oDoritos) for five seconds, and the chips (oChitos) that the frenzy
// controller drops while a bag exists. The chips outlive frenzy mode: they fall out of the world.
#pragma once
#include "core/entity.h"

struct oDoritos final : EntityOf<Kind::oDoritos> {
    double s = 0;     // sway phase
    double time = 5;  // seconds left

    void create(Game& g) override;
    void draw(Game& g) override;
};

struct oChitos final : EntityOf<Kind::oChitos> {
    int n = 0;      // frame, 0 or 1
    double sd = 2;  // size, 2..2.8
    double a = 0;   // rotation; its sign is the spin direction

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The RITO trigger: two bags above and below the centre, "RITO" x4 for 5 s, captions, airhorn,
// haptic 30.
void start_rito(Game& g);
// One chip above the top of the resting view (the controller's continuous spawn).
void drop_chip(Game& g);
