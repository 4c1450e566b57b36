// oGhostPlayer: the developer autoplay, made by the frenzy controller.
#pragma once
#include "core/entity.h"

struct oGhostPlayer final : EntityOf<Kind::oGhostPlayer> {};
