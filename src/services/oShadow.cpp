// oShadow: the autosave every 10 seconds of the game scene, counted in frame steps.
#include "services/oShadow.h"

#include "core/game.h"
#include "economy/save.h"
#include "frenzy/oZOQ.h"

void oShadow::update(Game& g) {
    if (g.room().one<oZOQ>().ZOQ) adarm = 1;
    t += g.t / 60;
    ad += g.t / 60;
    // NOTE: while saving fails (a full or read-only disk) it is tried every second, not every ten.
    if (t > (g.save_failing ? 1 : 10)) {
        save(g);
        t = 0;
    }
}
