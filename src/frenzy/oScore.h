// oScore: the score pop-up of a frenzy tap (frenzy/frenzy_tap.h, which also credits the tap):
// shows the current multiplier, flies towards a random point and fades; it vanishes when frenzy
// mode ends.
#pragma once
#include <string>

#include "core/entity.h"

struct oScore final : EntityOf<Kind::oScore> {
    double scale = 2, scale_change = 0.5;
    double angle = 0, angle_change = 10;
    double hue = 0;
    double s = 0;  // phase
    double xd = 0, yd = 0;
    double a = 2;  // opacity, above 1 for the first second
    std::string text;

    void create(Game& g) override;
    void draw(Game& g) override;
};
