// oCharacter: the eye in the triangle at the centre of the game scene. Each update: the look step,
// then the eye's motion, the mouth and the expressions; each world draw: the character's layers
// over the shared images of oRizadozeza, which it redraws only when its lids or mouth changed.
#pragma once
#include "character/character_fields.h"
#include "core/entity.h"

struct oRizadozeza;

struct oCharacter final : EntityOf<Kind::oCharacter>, CharacterFields {
    double start_phrase = 0;  // seconds until the greeting; -1 once said
    // Cache keys of the shared images; -1 forces a redraw
    double mflast = -1, blinkunlast = -1, blinkbnlast = -1;

    void create(Game& g) override;
    void update(Game& g) override;
    void draw(Game& g) override;

    // The look and size of this update: skin, rainbow colour, pulse, nerve and pupil in frenzy mode.
    void look_step(Game& g, const oRizadozeza& rz);

  private:
    bool keys_stale() const;
    void draw_images(Game& g, oRizadozeza& rz, double k, int tn, int bn);
};

// Depths of the character and of what stands in its place or over it (oRizadozeza's drawing).
inline constexpr int kCharacterDepth = 0;
inline constexpr int kRizadozezaDepth = -1;
