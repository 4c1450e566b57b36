// The entity fields of the state dump, by subsystem. Each subsystem adds its own block here.
#include "core/dump.h"
#include "core/game.h"

void dump_game_fields(Game& g, nlohmann::json& out) {
    (void)g;
    (void)out;
}
