// oDiscount: a discount badge that flies out from behind the meme page's header figure for three
// seconds. It draws nothing itself: the meme page's header draws every live badge.
#pragma once
#include "core/entity.h"

struct oDiscount final : EntityOf<Kind::oDiscount> {
    double life = 180;  // frame steps left
    double dir = 0;     // direction of flight, degrees

    void create(Game& g) override;
    void update(Game& g) override;
};
