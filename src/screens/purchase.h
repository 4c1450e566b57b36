// The meme purchase, made by the meme page's buy zone and by the developer console's autoplay.
// It sits with the shop, above the catalogue's prices and the audio its cue plays through.
#pragma once

struct Game;

// Buys one copy of meme i when the player holds its charged price: takes the price, counts the copy,
// saves, sends the analytics event and plays the purchase cue. False (nothing changed) otherwise,
// also for an index outside the catalogue. The developer console's autoplay buys with
// `send_event` false: same price, save and cue, no analytics event.
bool buy_meme(Game& g, int i, bool send_event = true);
