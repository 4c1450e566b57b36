// oDiscount: a random direction on creation, then a countdown. Badges outlive a closing page.
#include "screens/oDiscount.h"

#include "core/game.h"

void oDiscount::create(Game& g) {
    life = 180;
    dir = g.rng.random_range(0, 360);
}

void oDiscount::update(Game& g) {
    life -= g.t;
    if (life <= 0) g.room().destroy(*this);
}
