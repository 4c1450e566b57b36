// oInit: runs start-up on creation, then draws four large sprites black for eleven frames so that
// their images are loaded before the game needs them, and moves on.
#pragma once
#include "core/entity.h"

struct oInit final : EntityOf<Kind::oInit> {
    int counter = 0;

    void create(Game& g) override;
    void draw(Game& g) override;
};
