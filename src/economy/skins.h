// The skins catalogue's rules over the one skins table (economy/skin_table.h): the unlock
// conditions with their labels and progress texts, the record of the selection that the skins page
// and the autoplay make, and the passive income that every unlocked skin among 0..7 raises.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "economy/skin_table.h"

struct Game;

// Income steps, indexed by how many skins among 0..7 are unlocked (not by skin).
inline constexpr std::array<std::int64_t, kLookSkins> kSkinLps{0, 10, 50, 100, 500, 1000, 5000, 10000};

// The condition record draw_skin_progress fills in its caller. The strings keep their buffers
// from call to call, so a page that evaluates every row each frame allocates nothing for them.
struct SkinProgress {
    int skpn = 0;                        // conditions, 1 or 2
    std::array<CondKind, 2> skpt{};      // kind
    std::array<double, 2> skpp{};        // target
    std::array<double, 2> skpb{};        // progress value
    std::array<std::string, 2> skptxt;   // label, such as "CLICK 30K TIMES"
    std::array<std::string, 2> skptxt2;  // progress text, such as "12.3K"
};

// The progress value of a condition kind in the current game state.
double condition_progress(const Game& g, CondKind kind);
// Fills `rec` for skin i (0..8) from the current state, afresh each call; 1 when every condition
// is met, else 0. A skin outside 0..8 has no conditions and reads as not met.
int draw_skin_progress(const Game& g, int i, SkinProgress& rec);
// The same answer without the texts.
bool skin_conditions_met(const Game& g, int i);

// Selects skin i: refused (false, nothing changed) when it is already in use or its conditions
// are not met. Otherwise `g.skin`, the one record of the skin in use that everything else reads,
// becomes i; the first time the skin is also unlocked (with the analytics event "Skin unlocked!"
// unless `send_event` is false, as for the autoplay), and the game saves. What the player sees and
// hears of the choice is apply_skin's (screens/skins_page.h), which the caller runs next.
bool select_skin(Game& g, int i, bool send_event = true);

// How many skins among 0..7 are unlocked: the index of the next income step.
int unlocked_look_skins(const Game& g);
// Currency per second that the unlocked skins give.
std::int64_t skin_income_rate(const Game& g);
// One frame of passive income: `lps` (the carried fraction) grows by rate × t / 60, and its whole
// part is paid into the currency and counted into totalgot.
void passive_income(Game& g, double& lps);
