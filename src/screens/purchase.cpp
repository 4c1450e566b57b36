// The meme purchase: price, count, save, analytics event and cue, in that order.
#include "screens/purchase.h"

#include <cmath>
#include <cstdint>

#include "audio/cues.h"
#include "core/formats.h"
#include "core/game.h"
#include "economy/analytics.h"
#include "economy/catalogue.h"
#include "economy/save.h"

// Charges for one copy of a meme; both checks come before the first write, so a refusal leaves the
// game state as it was.
bool buy_meme(Game& g, int i, bool send_event) {
    if (i < 0 || i >= kMemes) return false;
    const double price = kmbcost(formulacost(g, i));
    if (static_cast<double>(g.rizadozeza) < price) return false;
    // Rounds a fractional price up: 10.2 would charge 11, and a whole-number balance that covers
    // 10.2 also covers 11.
    const auto charged = static_cast<std::int64_t>(std::ceil(price));
    g.totalspend = add_count(g.totalspend, static_cast<double>(charged));
    g.rizadozeza -= charged;
    auto& count = g.meme[static_cast<std::size_t>(i)];
    count += 1;
    save(g);
    if (send_event) send_meme_bought(g, i, count);
    play_shop_sound(g, i);
    return true;
}
