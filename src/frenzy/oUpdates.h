// oUpdates: the trigger entity. Each frame of frenzy mode it rolls the owned memes' chances and
// starts their effects (triggers.h); it holds the multiplier list (oldest first) and draws each
// live multiplier's caption near the bottom of the screen, over the wow picture it draws first.
#pragma once
#include <string>
#include <vector>

#include "core/entity.h"

struct oMultiplier;

struct oUpdates final : EntityOf<Kind::oUpdates> {
    std::vector<oMultiplier*> mult;  // live multipliers, oldest first
    int guns = 3;                    // automatic taps per guns sequence, in twenties
    std::string caption;             // the caption being drawn, reused so that a frame builds none

    void create(Game& g) override;
    void update(Game& g) override;
    void draw(Game& g) override;
    // The product of every live factor; 1 for an empty list.
    double product() const;
};
