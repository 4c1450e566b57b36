// The meme catalogue: the price and chance rules over the one meme table (meme_table.h) and the
// per-minute rate the shop prints. The purchase, with its cue, is the shop's (screens/purchase.h).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/meme_table.h"

struct Game;

// The exact price of the next copy of meme i, with `owned` copies already bought.
double formulacost(int i, std::int64_t owned);
// The same for the player's current count of meme i.
double formulacost(const Game& g, int i);
// Chance in percent per frame step at madness 1 for a player owning n copies of meme i.
double formula(int i, std::int64_t n);
// The shop's rate line for meme i at n owned: starts per minute now and the rise one more brings,
// such as "6(+2.5)/MIN". rate_parts gives the two numbers it is made of.
std::string rate_text(int i, std::int64_t n);
struct RateParts {
    double r;  // starts per minute at full madness
    double d;  // the rise one more copy brings
};
RateParts rate_parts(int i, std::int64_t n);
