// Random: the one seeded source of chance in the game, with the helpers the game's rules speak in.
// Its own generator (xoshiro256**) so that the same seed gives the same game on every platform.
#pragma once
#include <cmath>
#include <cstdint>
#include <initializer_list>

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { set_seed(seed); }

    void set_seed(std::uint64_t seed) {
        std::uint64_t z = seed;
        for (auto& v : s_) {  // splitmix64 spreads one seed over the whole state
            z += 0x9E3779B97F4A7C15ull;
            std::uint64_t r = z;
            r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
            r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
            v = r ^ (r >> 31);
        }
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // Uniform real in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Uniform real in [0, x).
    double random(double x) { return unit() * x; }
    // Uniform real in [a, b).
    double random_range(double a, double b) { return a + unit() * (b - a); }
    // Uniform whole number 0..n inclusive; a fractional n is rounded down, a negative one gives 0.
    std::int64_t irandom(double n) {
        if (!(n >= 1)) return 0;
        const auto m = static_cast<std::uint64_t>(std::floor(n)) + 1;
        return static_cast<std::int64_t>(next() % m);
    }
    // Uniform whole number a..b inclusive.
    std::int64_t irandom_range(std::int64_t a, std::int64_t b) { return a + irandom(static_cast<double>(b - a)); }
    // A chance of 1 in n + 1: true when irandom(n) comes up 0.
    bool chance(double n) { return irandom(n) == 0; }
    // One of the given values, uniformly.
    template <class T>
    T choose(std::initializer_list<T> options) {
        return *(options.begin() + irandom(static_cast<double>(options.size() - 1)));
    }

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4]{};
};
