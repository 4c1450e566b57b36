// oYOLO: the SWAG effect. While one exists the frenzy clear colour strobes.
#pragma once
#include "platform/runtime/entity.h"

struct oYOLO final : EntityOf<Kind::oYOLO> {};
