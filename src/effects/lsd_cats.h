// LSD CATS: the emitter oPCats sends colour-cycling cats (oPsyCat) across the centre for five
// seconds and pays "LSD CATS" x5 from its second 1; each cat meows once as it passes the centre.
#pragma once
#include "core/entity.h"

struct oPCats final : EntityOf<Kind::oPCats> {
    double t = 0;     // clock, seconds
    int trigger = 1;  // 1 until the multiplier is given

    void update(Game& g) override;
};

struct oPsyCat final : EntityOf<Kind::oPsyCat> {
    double a = 0;    // rotation; its sign is the spin direction
    double dir = 0;  // heading, degrees
    double hue = 0;
    int meow = 1;  // may still meow
    int n = 0;     // variant 0..2

    void create(Game& g) override;
    void draw(Game& g) override;
};

// The LSD CATS trigger: one emitter.
void start_lsd_cats(Game& g);
