// The meme catalogue: the price and chance rules over the one meme table (meme_table.h), the
// per-minute rate the shop prints, and the purchase.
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

// Buys one copy of meme i when the player holds its charged price: takes the price, counts the copy,
// saves, sends the analytics event and plays the purchase cue. False (nothing changed) otherwise,
// also for an index outside the catalogue. The developer console's autoplay buys with
// `send_event` false: same price, save and cue, no analytics event.
bool buy_meme(Game& g, int i, bool send_event = true);
