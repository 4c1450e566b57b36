// The music director's sound numbers: the seven frenzy pairs (normal, destroyed), the shouts and
// the screams. Each skin's calm track is in the skins table.
#pragma once
#include <array>
#include <utility>

#include "economy/skin_table.h"

namespace music {

inline constexpr std::array<std::pair<int, int>, 7> kPairs{
    {{8, 9}, {10, 11}, {12, 13}, {14, 15}, {24, 27}, {25, 26}, {28, 29}}};
inline constexpr int kFirstShout = 0, kShouts = 8;
inline constexpr int kFirstScream = 30, kScreams = 12;

// The calm track of `skin`; any skin outside 0..8 plays skin 0's.
constexpr int calm_track(int skin) {
    return skin_row(skin).calm;
}

}  // namespace music
