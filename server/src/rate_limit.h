// Token buckets by key (a player, an address): `per_second` refill up to `burst`. Thread-safe.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lb {

struct Rate {
    double per_second = 1;
    double burst = 10;
};

class RateLimiter {
  public:
    explicit RateLimiter(Rate r) : rate_(r) {}
    // Takes one token from `key`'s bucket at `now_ms`; false when it is empty.
    bool allow(const std::string& key, std::int64_t now_ms);

  private:
    struct Bucket {
        double tokens;
        std::int64_t at;
    };
    Rate rate_;
    std::mutex mu_;
    std::unordered_map<std::string, Bucket> buckets_;
};

// "PER_SECOND:BURST" (both positive); false when `text` is not that.
bool parse_rate(const std::string& text, Rate& out);

}  // namespace lb
