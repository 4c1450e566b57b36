// The services' blocks of the state dump: oShadow's clocks and advert state with the adverts
// asked for so far, and the console's gesture step, access and autoplay.
#pragma once
#include <nlohmann/json.hpp>

struct Game;

void dump_services(Game& g, nlohmann::json& out);
