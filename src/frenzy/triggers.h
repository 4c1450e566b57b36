// The meme triggers: one row per meme, in meme order, each a gate (may the effect start now) and
// its start (the row's steps, in order). oUpdates rolls every owned meme's chance each frame of
// frenzy mode and runs the start of each meme that comes up while its gate holds. The effects
// above own the rows (effects/hooks.cpp) and register them with oUpdates.
#pragma once
#include <array>
#include <string_view>

#include "economy/catalogue.h"

struct Game;

struct Trigger {
    std::string_view meme;           // the meme's title, as in the meme table
    bool (*gate)(Game&) = nullptr;   // the effect may start now
    void (*start)(Game&) = nullptr;  // its steps, in order; a row without one never fires
};

using TriggerTable = std::array<Trigger, kMemes>;

// The update of oUpdates: in frenzy mode, for each owned meme i in order, a uniform real r in
// 0..100 is drawn and meme i fires when formula(i, owned) x t x madness > r and its gate holds.
// Without registered rows the rolls are still drawn, and nothing starts.
void roll_triggers(Game& g);
