// oUpdates: the trigger entity. Each frame of frenzy mode it rolls the owned memes' chances and
// starts their effects (triggers.h); it holds the multiplier list (oldest first) and draws each
// live multiplier's caption near the bottom of the screen, over the wow picture it draws first.
#pragma once
#include <string>
#include <vector>

#include "core/entity.h"
#include "frenzy/triggers.h"

struct oMultiplier;

struct oUpdates final : EntityOf<Kind::oUpdates> {
    std::vector<oMultiplier*> mult;  // live multipliers, oldest first
    // Registered by the effects (effects/hooks.h): each meme's trigger row, and the spawns of live
    // effects that oZOQ runs each update.
    const TriggerTable* triggers = nullptr;
    void (*spawns)(Game&) = nullptr;
    int guns = 3;         // automatic taps per guns sequence, in twenties
    std::string caption;  // the caption being drawn, reused so that a frame builds none

    void create(Game& g) override;
    void update(Game& g) override;
    void draw(Game& g) override;
    // The product of every live factor; 1 for an empty list.
    double product() const;
};
