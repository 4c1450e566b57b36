// oDev: the developer console entity of the game scene.
#pragma once
#include "core/entity.h"

struct oDev final : EntityOf<Kind::oDev> {};
