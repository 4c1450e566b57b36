// oBill: a banknote of the SWAG effect, turning over and over and spinning as it falls from
// above the resting view. The frenzy controller drops them while an oYOLO exists.
#pragma once
#include "core/entity.h"

struct oBill final : EntityOf<Kind::oBill> {
    double s = 0;  // turn-over phase, radians
    double a = 0;  // rotation, degrees; its sign is the spin direction

    void create(Game& g) override;
    void draw(Game& g) override;
};

// One bill, dropped by the frenzy controller's continuous spawns: at x in 5W/8..11W/8, y = H/4.
oBill& drop_bill(Game& g);
