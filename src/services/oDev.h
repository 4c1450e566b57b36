// oDev: ten quick taps on the middle of an open shop page's header, each less than a second after
// the one before, turn the platform's debug overlay on for the rest of the run.
#pragma once
#include "core/entity.h"

struct oDev final : EntityOf<Kind::oDev> {
    int get = 0;   // taps counted
    double t = 0;  // seconds left to make the next tap

    void draw(Game& g) override;
};
