// oKrando: the KRANDO effect. Its clock drives the white flashes of the frenzy clear colour.
#pragma once
#include "core/entity.h"

struct oKrando final : EntityOf<Kind::oKrando> {
    double t = 0;     // clock, seconds
    int trigger = 1;  // 1 until the hit at second 2 is done
};
