// The game's own replay code behind the service's Verifier interface.
#pragma once
#include <memory>

#include "verifier.h"

namespace lb {
std::unique_ptr<Verifier> make_game_verifier();
}
