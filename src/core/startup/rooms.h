// Rooms: what each scene holds when it starts.
#pragma once
#include "core/scene.h"

struct Game;

// Width and height of a room in world pixels.
void room_size(const Game& g, RoomId id, int& w, int& h);
// The game scene is next: its idle screen's art starts loading, and all the rest too for a player
// who owns a meme or wears another skin (their game screen draws from the other pages at once).
void prefetch_game_art(Game& g);
// Creates the room's starting entities and runs its creation steps.
void build_room(Game& g, Scene& scene);
