// The price and chance rules over the meme table, and the shop's rate line.
#include "economy/catalogue.h"

#include <cmath>

#include "core/formats.h"
#include "core/game.h"

namespace {
bool in_catalogue(int i) {
    return i >= 0 && i < kMemes;
}
// Does no range check: callers must pass in_catalogue first, as a negative index would wrap to a
// huge one.
const MemeRow& row(int i) {
    return kMemeRows[static_cast<std::size_t>(i)];
}
}  // namespace

// The price grows with the fourth power of the copies owned. Row 0 costs 100 for the first copy,
// 125 with one owned and 500 with two (16 / 4 + 1 = 5).
double formulacost(int i, std::int64_t owned) {
    if (!in_catalogue(i)) return 0;
    const double n = static_cast<double>(owned);
    return row(i).cost * (n * n * n * n / 4 + 1) * row(i).costm;
}

double formulacost(const Game& g, int i) {
    return in_catalogue(i) ? formulacost(i, g.meme[static_cast<std::size_t>(i)]) : 0;
}

// The square root gives diminishing returns: four copies only double the chance of one. The guard
// on n also keeps negative counts out of the root.
double formula(int i, std::int64_t n) {
    if (!in_catalogue(i) || n <= 0) return 0;
    return std::sqrt(static_cast<double>(n)) / 24 / row(i).coef;
}

RateParts rate_parts(int i, std::int64_t n) {
    // 3600 frame steps a minute at full madness 4, over 100 for the percentage.
    const double r = formula(i, n) * 4 * 36;
    // The factors reduce to 6 * sqrt(n) / coef, so with none owned r is 0 and d is the whole first
    // rate, 6 for row 0.
    return {r, formula(i, n + 1) * 4 * 36 - r};
}

std::string rate_text(int i, std::int64_t n) {
    const RateParts p = rate_parts(i, n);
    return zoqformat(p.r) + "(+" + zoqformat(p.d) + ")/MIN";
}
