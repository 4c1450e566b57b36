// oHaptic: a haptic effect played once a delay in frame steps has run out. Made by custom_haptic
// (cues.h); callers check the game-wide `haptic` setting before asking for one.
#pragma once
#include "core/entity.h"

struct oHaptic final : EntityOf<Kind::oHaptic> {
    int effect = 0;  // number of the haptic effect
    double d = 0;    // delay left, in frame steps

    void update(Game& g) override;
};
