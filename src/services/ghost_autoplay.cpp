// The autoplay bot and the console's statistics overlay. The bot taps every second frame of
// frenzy mode, so frenzy mode never ends once the player has started it; with each tap it may pop
// a Beardie, buys each meme it can afford and unlocks each skin whose conditions are met. It sends
// no analytics: no player chose these purchases.
#include <algorithm>
#include <cstdio>

#include "core/formats.h"
#include "core/game.h"
#include "economy/catalogue.h"
#include "economy/skins.h"
#include "effects/oFronzoDog.h"
#include "frenzy/frenzy_tap.h"
#include "frenzy/oZOQ.h"
#include "screens/purchase.h"
#include "screens/skins_page.h"
#include "services/oGhostPlayer.h"

namespace {
// The cheapest price the overlay reports when every meme costs more.
constexpr double kNoNextMeme = 10000000000.0;

// A finger's frenzy tap at a random overlay point.
void autoplay_tap(Game& g) {
    const double x = g.rng.random(g.w), y = g.rng.random(g.h);
    frenzy_tap(g, kFingerTap, x, y);
}
}  // namespace

void oGhostPlayer::autoplay(Game& g) {
    oZOQ& z = g.room().one<oZOQ>();
    if (!z.ZOQ || play == 0) return;
    if (tap == 1) {
        autoplay_tap(g);
        g.room().each<oFronzoDog>([&](oFronzoDog& d) {
            if (g.rng.chance(60)) d.pop(g);
        });
        for (int i = 0; i < kMemes; ++i) buy_meme(g, i, false);
        for (int i = 0; i < kSkins; ++i)
            if (g.skinu[static_cast<std::size_t>(i)] == 0 && skin_conditions_met(g, i) && select_skin(g, i, false))
                apply_skin(g);
    }
    tap = 1 - tap;
}

std::string console_stats(const Game& g) {
    std::string s = "ACCESS GRANTED#" + time_smh(g.totaltime);
    s += "#CLICKS: " + std::to_string(g.totalclicks);
    s += "#EARNED: " + std::to_string(g.totalgot);
    s += "#SPEND: " + std::to_string(g.totalspend);
    s += "#MEMES:";
    double next = kNoNextMeme;
    for (int i = 0; i < kMemes; ++i) {
        const double price = formulacost(g, i);
        next = std::min(next, kmbcost(price));
        s += "#" + std::string(kMemeRows[static_cast<std::size_t>(i)].text) + " X" +
             std::to_string(g.meme[static_cast<std::size_t>(i)]) + " (" + cost2kmb(price) + ")";
    }
    char line[48];
    std::snprintf(line, sizeof line, "#NEXT MEME: %.0f", next);
    return s + line;
}

void oGhostPlayer::overlay(Game& g) {
    if (access != 1) return;
    g.pf.gfx.draw_text(*g.ZOQsmallfont, 0.1 * g.w, 0.1 * g.h, console_stats(g), 2 * g.s, 2 * g.s, 0, c_white, 1,
                       HAlign::left, VAlign::top);
}
