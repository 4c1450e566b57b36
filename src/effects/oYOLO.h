// oYOLO: the SWAG effect. While one exists the frenzy clear colour strobes.
#pragma once
#include "core/entity.h"

struct oYOLO final : EntityOf<Kind::oYOLO> {};
