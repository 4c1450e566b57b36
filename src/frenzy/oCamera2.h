// oCamera2: the camera's companion, which draws the full-screen white flash over the world.
#pragma once
#include "platform/runtime/entity.h"

struct oCamera2 final : EntityOf<Kind::oCamera2> {
    double flash = 0;  // strength of the white flash
};
