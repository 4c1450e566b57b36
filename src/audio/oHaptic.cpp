// oHaptic: plays its effect on the first update after the delay ran out.
#include "audio/oHaptic.h"

#include "core/game.h"

void oHaptic::update(Game& game) {
    if (d <= 0) {
        game.pf.services.haptics.play(effect);
        game.room().destroy(*this);
        return;
    }
    d -= game.t;
}
