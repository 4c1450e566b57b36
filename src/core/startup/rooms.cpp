// Rooms and their rosters: room_init (start-up and warm-up), room_warning (intro and warning) and
// room_game with its fixed roster. room_demo stays for the drawing pipeline's own checks.
#include "core/startup/rooms.h"

#include <algorithm>

#include "audio/oSound.h"
#include "character/oCharacter.h"
#include "character/oRizadozeza.h"
#include "core/demo.h"
#include "core/game.h"
#include "core/startup/oInit.h"
#include "core/startup/oIntro.h"
#include "frenzy/oCamera.h"
#include "frenzy/oUpdates.h"
#include "frenzy/oZOQ.h"
#include "screens/oUI.h"
#include "services/oDev.h"
#include "services/oShadow.h"

void room_size(const Game& g, RoomId id, int& w, int& h) {
    const bool world = id == RoomId::room_game;
    w = world ? 2 * g.w : g.w;
    h = world ? 2 * g.h : g.h;
}

void prefetch_game_art(Game& g) {
    g.pf.gfx.prefetch_game_pages();
    const bool owns_meme = std::any_of(g.meme.begin(), g.meme.end(), [](std::int64_t n) { return n > 0; });
    if (owns_meme || g.skin != 0) g.pf.gfx.prefetch_pages();
}

namespace {

void set_flat_view(Game& g) {
    g.pf.gfx.set_view(View{0, 0, static_cast<double>(g.w), static_cast<double>(g.h), 0});
}

// NOTE: oCharacter comes before oUI: the previews' skin looks also touch the main character.
void build_game(Game& g, Scene& sc) {
    const double W = g.w, H = g.h;
    prefetch_game_art(g);  // in case no earlier screen asked
    sc.make<oZOQ>(0, 0);
    sc.make<oSound>(0, 0);
    sc.make<oRizadozeza>(W, H);
    sc.make<oCamera>(0, 0);
    sc.make<oUpdates>(0, 0);
    sc.make<oCharacter>(W, H);
    sc.make<oUI>(0, 0);
    sc.make<oShadow>(0, 0);
    sc.make<oDev>(0, 0);
    g.pf.gfx.set_view(View{W / 2, H / 2, W, H, 0});
    g.pf.audio.set_master_gain(g.sound);
}

}  // namespace

void build_room(Game& g, Scene& scene) {
    switch (scene.id()) {
        case RoomId::room_init:
            set_flat_view(g);
            scene.make<oInit>(0, 0);
            break;
        case RoomId::room_warning:
            set_flat_view(g);
            scene.make<oIntro>(0, 0);
            break;
        case RoomId::room_game:
            build_game(g, scene);
            break;
        case RoomId::room_demo:
        case RoomId::none:
            scene.make<oDemo>(0, 0);
            break;
    }
}
