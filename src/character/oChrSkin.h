// oChrSkin: one of the eight skin previews that the main screen makes, parked off-screen.
#pragma once
#include "platform/runtime/entity.h"

struct oChrSkin final : EntityOf<Kind::oChrSkin> {
    int skin = 0;  // the skin this preview shows
};
