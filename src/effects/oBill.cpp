// SWAG's banknotes: oBill and its drop.
#include "effects/oBill.h"

#include <cmath>
#include <numbers>

#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/kit.h"

void oBill::create(Game& g) {
    depth = kEffectDepth;
    s = g.rng.random(2 * std::numbers::pi);
    a = g.rng.random_range(-180, 180);
}

void oBill::draw(Game& g) {
    if (end_with_frenzy(g, *this)) return;
    // Frame 0 while sin(s) >= 0, frame 1 (the other side) while the width is mirrored.
    const double frame = std::floor(std::fmod(s, 2 * std::numbers::pi) / std::numbers::pi);
    g.pf.gfx.draw_sprite(g.assets.sprite("sBill"), frame, x, y, 3 * g.s * std::sin(s), 3 * g.s, a);
    // Both draws are taken with the mode on too: only their effect is calmed.
    const double calm = motion_pace(g.flash_safe);
    s += g.t / 20 * g.rng.random_range(1, 2) * calm;
    a += g.t * g.rng.random_range(2, 4) * calm * (a < 0 ? -1 : 1);
    y += g.h / 60.0 * g.t;
    if (y > 2 * g.h) g.room().destroy(*this);
}

oBill& drop_bill(Game& g) {
    return g.room().make<oBill>(g.rng.random_range(5 * g.w / 8.0, 11 * g.w / 8.0), g.h / 4.0);
}
