// What the meme effects register with frenzy's oUpdates when the game room is built: their trigger
// rows (frenzy/triggers.h; a new meme's row is one line in kTriggers: {title, gate, start}) and the
// spawns of live effects, which oZOQ runs as step 3 of its update.
#pragma once
#include "frenzy/triggers.h"

struct Game;
struct oUpdates;

extern const TriggerTable kTriggers;

// The spawns tied to live effects, in or out of frenzy mode: a chip every update while a RITO bag
// exists, bottles while a FOUNTAIN PEW drink spins, bills while SWAG runs.
void effect_spawns(Game& g);

// Gives `updates` the rows and the spawns.
void register_effects(oUpdates& updates);
