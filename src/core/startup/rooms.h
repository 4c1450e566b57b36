// Rooms: what each scene holds when it starts.
#pragma once
#include "core/scene.h"

struct Game;

// Width and height of a room in world pixels.
void room_size(const Game& g, RoomId id, int& w, int& h);
// Creates the room's starting entities and runs its creation steps.
void build_room(Game& g, Scene& scene);
