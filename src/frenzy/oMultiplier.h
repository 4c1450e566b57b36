// oMultiplier: one factor on the multiplier list, e.g. "RITO" x4 for 5 seconds of frenzy time.
// It rides the text path and leaves the list when its time is up or frenzy mode ends.
#pragma once
#include <string>

#include "core/entity.h"

struct oMultiplier final : EntityOf<Kind::oMultiplier> {
    oMultiplier(std::string caption, double seconds, double factor)
        : text(std::move(caption)), dist(seconds), m(factor) {}
    std::string text;  // caption
    double dist;       // seconds left
    double m;          // factor
    double hue = 0;
    double s = 0;  // phase

    void create(Game& g) override;
    void update(Game& g) override;
    void destroy(Game& g) override;
};

// Adds a factor to the multiplier list for `seconds` of frenzy time.
oMultiplier& ZOQ_mult(Game& g, const std::string& caption, double seconds, double factor);
