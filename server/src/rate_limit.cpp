// Buckets refill lazily when asked; a full bucket is the same as no bucket, so the full ones are
// dropped when the table grows, which bounds its memory by the keys active at once.
#include "rate_limit.h"

#include <algorithm>
#include <cstdlib>

namespace lb {
namespace {
constexpr std::size_t kMaxKeys = 100000;
}

bool RateLimiter::allow(const std::string& key, std::int64_t now_ms) {
    std::lock_guard lock(mu_);
    auto refill = [&](Bucket& b) {
        double add = static_cast<double>(std::max<std::int64_t>(0, now_ms - b.at)) / 1000.0 * rate_.per_second;
        b.tokens = std::min(rate_.burst, b.tokens + add);
        b.at = now_ms;
    };
    if (buckets_.size() >= kMaxKeys) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second);
            it = it->second.tokens >= rate_.burst ? buckets_.erase(it) : std::next(it);
        }
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{rate_.burst, now_ms});
    if (!fresh) refill(it->second);
    if (it->second.tokens < 1) return false;
    it->second.tokens -= 1;
    return true;
}

bool parse_rate(const std::string& text, Rate& out) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    char* end = nullptr;
    std::string a = text.substr(0, colon), b = text.substr(colon + 1);
    double per = std::strtod(a.c_str(), &end);
    if (a.empty() || *end) return false;
    double burst = std::strtod(b.c_str(), &end);
    if (b.empty() || *end) return false;
    if (!(per > 0) || !(burst >= 1) || per > 1e9 || burst > 1e9) return false;
    out = {per, burst};
    return true;
}

}  // namespace lb
