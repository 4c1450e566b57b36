// oIntro: sets the frame step of room_warning, and hands over when it ends.
#include "core/startup/oIntro.h"

#include "core/game.h"
#include "core/metrics.h"
#include "core/startup/oWarning.h"

void oIntro::update(Game& g) {
    g.t = dt(g);
    g.room().destroy(*this);
}

void oIntro::destroy(Game& g) {
    // NOTE: the scene's own teardown also destroys the intro; only a live room_warning hands over.
    Scene* sc = g.scene;
    if (!sc || sc->id() != RoomId::room_warning || sc->pending_switch() != RoomId::none) return;
    if (g.warning == 1)
        sc->make<oWarning>(0, 0);
    else
        sc->request_switch(RoomId::room_game);
}
