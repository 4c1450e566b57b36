// The state-dump fields of the camera's sequences and view, the big caption and the music director.
#pragma once
#include <nlohmann/json.hpp>

class Scene;

// Adds to out["oCamera"] (sequence counters, taps, view), out["oBigText"] and out["oSound"].
void dump_spectacle(Scene& sc, nlohmann::json& out);
