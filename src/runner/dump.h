// The state dump of the runner (--dump-state, --trace): one JSON object describing the game now.
#pragma once
#include <nlohmann/json.hpp>

struct Game;

// The whole object: scene, frame, t, metrics, persisted values, counts by kind, sounds, analytics,
// and the fields each subsystem adds through dump_game_fields().
nlohmann::json dump_state(Game& g, int frame);
// The game's own entity fields (oZOQ, oCamera, oUI, oCharacter, ...), added to `out` when those exist.
void dump_game_fields(Game& g, nlohmann::json& out);
