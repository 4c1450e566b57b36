// Rooms and their rosters. Until the game's scenes are built, every room is the demo room.
#include "core/rooms.h"

#include "core/demo.h"
#include "core/game.h"

void room_size(const Game& g, RoomId id, int& w, int& h) {
    const bool world = id == RoomId::room_game;
    w = world ? 2 * g.w : g.w;
    h = world ? 2 * g.h : g.h;
}

void build_room(Game& g, Scene& scene) {
    (void)g;
    scene.make<oDemo>(0, 0);
}
