// oDemo: a small scene that proves the drawing pipeline until the game's own rooms exist.
#pragma once
#include "platform/runtime/entity.h"

struct oDemo final : EntityOf<Kind::oDemo> {
    double n = 0;
    void draw(Game& g) override;
    void overlay(Game& g) override;
};
