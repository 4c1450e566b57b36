// The persisted values of the game record: one row each, in the order the save file writes them.
// The record's members, their defaults, the save file's read and write, the legacy store's read and
// the state dump all come from this one table; a new persisted value is one row here.
//   X(type, name, count, rule, legacy, default)
// count: 1 for a single value, else an array whose save members are name0, name1, ...
// rule: how a value read from a file is made valid (economy/save.cpp): count (a whole number 0 up),
//   flag (0 or 1), unlock (a flag that stays 1 where its default is 1), skin (0..8, else 0),
//   seconds (a real number 0 up).
// legacy: the earlier release's store also holds it. default: an expression of the index `i`.
#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#define FIZZARO_PERSISTED(X)                                                                    \
    X(std::int64_t, rizadozeza, 1, count, true, 0) /* currency held (LOOMINATIS) */             \
    X(int, sound, 1, flag, true, 1)                                                             \
    X(int, haptic, 1, flag, true, 1)                                                            \
    X(int, warning, 1, flag, true, 1)                   /* the flashing-lights warning shows */ \
    X(std::int64_t, meme, 15, count, true, 0)           /* copies owned of each meme */         \
    X(int, skinu, 9, unlock, false, (i == 0 || i == 8)) /* skins unlocked; 0 and 8 always */    \
    X(double, totaltime, 1, seconds, false, 0)          /* seconds in the game scene */         \
    X(std::int64_t, totalclicks, 1, count, false, 0)                                            \
    X(std::int64_t, totalgot, 1, count, false, 0)                                               \
    X(std::int64_t, totalspend, 1, count, false, 0)                                             \
    X(int, shared, 1, flag, false, 0)                                                           \
    X(int, skin, 1, skin, false, 0)            /* the skin in use, its one record */            \
    X(std::int64_t, insta, 1, count, false, 0) /* presses on the social link */                 \
    X(int, flashsafe, 1, flag, false, 0)       /* reduced flashing, the player's choice */

enum class PersistRule { count, flag, unlock, skin, seconds };

// What each row says, without its value.
struct PersistedRow {
    const char* name;
    int count;
    PersistRule rule;
    bool legacy;
};

// A row's member: the value, or an array of `N` values, at the row's default.
template <class T, std::size_t N>
struct PersistedSlot {
    using Type = std::array<T, N>;
    template <class F>
    static constexpr Type init(F dflt) {
        Type a{};
        for (std::size_t i = 0; i < N; ++i) a[i] = static_cast<T>(dflt(static_cast<int>(i)));
        return a;
    }
};
template <class T>
struct PersistedSlot<T, 1> {
    using Type = T;
    template <class F>
    static constexpr Type init(F dflt) {
        return static_cast<T>(dflt(0));
    }
};

#define FIZZARO_PERSISTED_MEMBER(type, name, n, rule, legacy, dflt) \
    PersistedSlot<type, n>::Type name = PersistedSlot<type, n>::init([](int i) { return (void)i, (dflt); });

// Calls f(row, value, index, default) for every persisted value of `g` (a Game, const or not), in
// the table's order: once for a single value (index 0), once per element of an array.
template <class G, class F>
void each_persisted(G& g, F&& f) {
#define FIZZARO_PERSISTED_VISIT(type, name, n, rule, legacy, dflt)                 \
    {                                                                              \
        constexpr PersistedRow row{#name, n, PersistRule::rule, legacy};           \
        auto at = [&](int i) -> auto& {                                            \
            if constexpr (n == 1)                                                  \
                return (void)i, g.name;                                            \
            else                                                                   \
                return g.name[static_cast<std::size_t>(i)];                        \
        };                                                                         \
        for (int i = 0; i < n; ++i) f(row, at(i), i, static_cast<double>((dflt))); \
    }
    FIZZARO_PERSISTED(FIZZARO_PERSISTED_VISIT)
#undef FIZZARO_PERSISTED_VISIT
}

// The largest count the save file carries exactly: 2^53, the last whole number a double holds with
// every one below it. The currency and the totals are held there rather than growing past it (and
// a million memes' multiplier would otherwise wrap the currency negative within a frenzy).
inline constexpr std::int64_t kMaxCount = std::int64_t{1} << 53;

// `held` plus `amount`, held in 0..kMaxCount; `amount` is rounded to a whole number, and one too
// large for any counter (or not a number at all) counts as the cap or as nothing.
inline std::int64_t add_count(std::int64_t held, double amount) {
    constexpr double cap = static_cast<double>(kMaxCount);
    held = held < 0 ? 0 : held > kMaxCount ? kMaxCount : held;
    const double whole = std::round(amount);
    if (std::isnan(whole)) return held;
    if (whole >= cap) return kMaxCount;
    if (whole <= -cap) return 0;
    const std::int64_t sum = held + static_cast<std::int64_t>(whole);  // both within 2^53: no overflow
    return sum < 0 ? 0 : sum > kMaxCount ? kMaxCount : sum;
}
