// oSound: the music director of the game scene.
#pragma once
#include "platform/runtime/entity.h"

struct oSound final : EntityOf<Kind::oSound> {};
