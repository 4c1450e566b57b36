// oChrSkin: creation values that depend on the screen.
#include "character/oChrSkin.h"

#include "core/game.h"

void oChrSkin::create(Game& g) { scale = 1.5 * g.s; }
