// oSnowflake: a snowflake of skin 5's background. It falls, spins and turns over, faster with
// madness, in calm and frenzy alike, and goes once it is below the world or the skin changes.
#pragma once
#include "core/entity.h"

struct oSnowflake final : EntityOf<Kind::oSnowflake> {
    double s = 1;    // size
    double r = 0;    // rotation, degrees
    double rr = 0;   // spin, degrees per frame step
    double yy = 0;   // fall speed, pixels per frame step
    double xs = 0;   // flip phase
    double xss = 0;  // flip speed
    double hue = 0;

    void create(Game& g) override;
    void draw(Game& g) override;
};
