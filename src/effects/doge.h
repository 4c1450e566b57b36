// DOGE: the controller oDogeController sends three dogs a second for six seconds, all from one
// side across the centre; each oDoge woofs once and runs out of the world.
#pragma once
#include "core/entity.h"

struct oDogeController final : EntityOf<Kind::oDogeController> {
    double t = 6;   // seconds left
    double r = 0;   // the pack's heading, degrees
    int doges = 0;  // dogs sent so far

    void create(Game& g) override;
    void update(Game& g) override;
};

struct oDoge final : EntityOf<Kind::oDoge> {
    double rot = 0;  // rotation offset, -20..20
    double s = 1;    // size, 0.8..1.2
    double xx = 1;   // mirror, -1 or 1
    double spd = 0;  // pixels per frame step
    double dir = 0;  // heading, degrees (set by the controller)

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The DOGE trigger: "DOGE" x6 for 7 s and one controller.
void start_doge(Game& g);
