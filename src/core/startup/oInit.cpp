// oInit: start-up and texture warm-up.
#include "core/startup/oInit.h"

#include "core/game.h"
#include "core/startup/init.h"
#include "core/startup/rooms.h"

void oInit::create(Game& g) {
    init(g);
    // NOTE: the atlas pages load when first drawn; the game scene's are fetched in the background
    // as soon as it is known to come next.
    if (g.after_init == RoomId::room_game) prefetch_game_art(g);
}

void oInit::draw(Game& g) {
    if (counter == 10) g.room().request_switch(g.after_init);
    for (const char* name : {"sFrog", "sDogeFace", "sFronzoWeed", "sGranma"})
        g.pf.gfx.draw_sprite(g.assets.sprite(name), 0, 0, 0, 1, 1, 0, c_black);
    ++counter;
}
