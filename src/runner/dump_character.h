// The character's fields in the runner's state dump.
#pragma once
#include <nlohmann/json.hpp>

struct Game;

// Adds "oCharacter" and "oRizadozeza" to `out` when they exist.
void dump_character(Game& g, nlohmann::json& out);
