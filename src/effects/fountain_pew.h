// FOUNTAIN PEW: the drink oMTN spinning in the middle of the screen (overlay) for four seconds,
// and the bottles (oMTNbottle) the frenzy controller throws across the view while it spins.
#pragma once
#include "core/entity.h"

struct oMTN final : EntityOf<Kind::oMTN> {
    double a = 0;  // rotation
    double t = 4;  // seconds left

    void overlay(Game& g) override;
};

struct oMTNbottle final : EntityOf<Kind::oMTNbottle> {
    double a = 0;  // rotation; its sign is the spin direction
    double t = 1;  // +1 flying right (started left of the centre), -1 flying left

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The FOUNTAIN PEW trigger: airhorn, the drink, "FOUNTAIN PEW" x5 for 6 s, captions, the drink's
// sound held by the camera (which stops it when frenzy mode ends), haptic 32.
void start_fountain_pew(Game& g);
// One bottle just outside the left or right edge of the resting view (the controller's spawn).
void throw_bottle(Game& g);
