// oDemo: a small scene that proves the drawing pipeline (atlas sprites, sprite-font text, a shader
// program, shapes) through whichever renderer runs, until the game's own rooms replace it.
#pragma once
#include "core/entity.h"

struct oDemo final : EntityOf<Kind::oDemo> {
    double n = 0;  // frame steps since the room started
    void begin_update(Game& g) override;
    void draw(Game& g) override;
    void overlay(Game& g) override;
};
