// oCharacter: the eye in the triangle at the centre of the game scene. Here its fields with their
// values on creation; gaze, lids, mouth and drawing build on them.
#pragma once
#include "character/character_fields.h"
#include "platform/runtime/entity.h"

struct oCharacter final : EntityOf<Kind::oCharacter>, CharacterFields {
    double start_phrase = 0;  // seconds until the greeting; -1 once said
    // Cache keys of the shared images; -1 forces a redraw
    double mflast = -1, blinkunlast = -1, blinkbnlast = -1;

    void create(Game& g) override;
};
