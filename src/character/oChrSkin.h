// oChrSkin: one of the eight skin previews the main screen makes, parked off-screen until the
// skins page shows it. It shares the character's fields; these are its differences on creation.
#pragma once
#include "character/character_fields.h"
#include "core/entity.h"

struct oChrSkin final : EntityOf<Kind::oChrSkin>, CharacterFields {
    // NOTE: the design calls this field `draw`; that name is the world-draw handler here.
    int draw_mode = 0;      // 1 only while the skins page has it drawn
    double storeshift = 0;  // drop below its row's point, in row pitches

    oChrSkin() { color = 0xFFFFFF; }
    void create(Game& g) override;
};
