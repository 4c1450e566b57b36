// oChrSkin: one of the eight skin previews the main screen makes, parked off-screen until the
// skins page shows it. It shares the character's fields and runs the character's eye motion,
// mouth and faces while its row is slid in (x >= 0), but knows nothing of frenzy mode, speaks only
// when a skin is selected and is drawn only when the skins page runs its overlay draw.
#pragma once
#include "character/character_fields.h"
#include "core/entity.h"

struct oChrSkin final : EntityOf<Kind::oChrSkin>, CharacterFields {
    // NOTE: the design calls this field `draw`; that name is the world-draw handler here.
    int draw_mode = 0;      // 1 only while the skins page has it drawn
    double storeshift = 0;  // drop below its row's point, in row pitches

    oChrSkin() { color = 0xFFFFFF; }
    void create(Game& g) override;
    void update(Game& g) override;
    // The character's layers at (x, y) in overlay coordinates; nothing unless draw_mode is 1.
    void overlay(Game& g) override;

  private:
    void faces(Game& g);
};
