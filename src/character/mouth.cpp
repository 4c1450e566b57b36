// The mouth rule: five units of position per letter; phase 0 of a letter shows its shape, phases
// 1..4 walk the four in-between frames toward the next letter's shape.
#include "character/mouth.h"

#include <algorithm>
#include <cmath>

#include "character/character_fields.h"
#include "core/game.h"

// Letters become shape numbers, and a position in the phrase becomes either a pure shape or a
// frame between two neighbouring shapes. Once mouth_step has used up the phrase, the rest mouth
// alone decides the frame.
int sndid(char ch) {
    constexpr std::string_view kLetters = "-AFKUO";
    const auto i = kLetters.find(ch);
    return i == std::string_view::npos ? 0 : static_cast<int>(i);
}

int sndid(std::string_view letters) {
    return letters.empty() ? 0 : sndid(letters.front());
}

int tri(int n) {
    return ((n + 1) * (n + 1) - (n + 1)) / 2;
}

// Pairs are ordered by lo, then hi: for md 6, pair (1, 3) is 15 - 10 + 2 - 1 = 6.
int pair_index(int md, int lo, int hi) {
    return tri(md - 1) - tri(md - lo - 1) + (hi - lo) - 1;
}

int mouth_frame_at(std::string_view phrase, double mn, int md) {
    const auto at = static_cast<std::size_t>(std::max(0.0, std::floor(mn / 5)));
    const int a = at < phrase.size() ? sndid(phrase[at]) : 0;
    const int b = at + 1 < phrase.size() ? sndid(phrase[at + 1]) : 0;
    const int f = static_cast<int>(std::floor(mn)) % 5;
    if (a == b || f == 0) return a;
    const int p = pair_index(md, std::min(a, b), std::max(a, b));
    // Falling pairs play the same four frames backwards: phase 2 of "AF" gives 27, and so does
    // phase 3 of "FA".
    return a < b ? 6 + 4 * p + f - 1 : 6 + 4 * p + (5 - f) - 1;
}

void mouth_step(Game& g, CharacterFields& c) {
    c.mn += g.t / 2;
    // Three letters end past 9, just before the last letter's own shape, which the rest mouth then
    // supplies.
    if (c.mn > (static_cast<double>(c.phrase.size()) - 1) * 5 - 1) {
        c.phrase.clear();
        c.mn = 0;
    }
    c.mf = c.phrase.empty() ? sndid(c.emouth) : mouth_frame_at(c.phrase, c.mn, c.md);
}

void say(CharacterFields& c, std::string_view text) {
    c.phrase = c.emouth;
    c.phrase += text;
    c.phrase += c.emouth;
}
