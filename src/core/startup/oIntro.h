// oIntro: the intro of room_warning. Until the intro sequence exists it ends in its first update;
// its destruction hands over to the warning screen or the game.
#pragma once
#include "core/entity.h"

struct oIntro final : EntityOf<Kind::oIntro> {
    void update(Game& g) override;
    void destroy(Game& g) override;
};
