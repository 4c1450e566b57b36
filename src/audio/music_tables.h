// The music director's sound numbers: the calm track of each skin, the seven frenzy pairs
// (normal, destroyed), the shouts and the screams.
#pragma once
#include <array>
#include <utility>

namespace music {

inline constexpr std::array<int, 9> kCalm{16, 23, 18, 22, 20, 21, 17, 19, 16};
inline constexpr std::array<std::pair<int, int>, 7> kPairs{
    {{8, 9}, {10, 11}, {12, 13}, {14, 15}, {24, 27}, {25, 26}, {28, 29}}};
inline constexpr int kFirstShout = 0, kShouts = 8;
inline constexpr int kFirstScream = 30, kScreams = 12;

// The calm track of `skin`; any skin outside 0..8 plays skin 0's.
constexpr int calm_track(int skin) {
    return skin >= 0 && skin < static_cast<int>(kCalm.size()) ? kCalm[static_cast<std::size_t>(skin)] : kCalm[0];
}

}  // namespace music
