// oCharacter: creation values that depend on the screen.
#include "character/oCharacter.h"

#include "core/game.h"

void oCharacter::create(Game& g) {
    x = g.w;
    y = g.h;
    scale = 4 * g.s;
}
