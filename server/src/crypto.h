// Secrets of the leaderboard: random ids and tokens, their hashes, and comparing them without
// telling a timing observer how much of a guess was right. OpenSSL comes with the HTTP library.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace lb {

// `bytes` random bytes from the system's generator, as lower-case hex (twice as many characters).
std::string random_hex(std::size_t bytes);
// SHA-256 of `data`, as 64 lower-case hex characters.
std::string sha256_hex(std::string_view data);
// Equal contents, in a time that depends only on the lengths.
bool equal_constant_time(std::string_view a, std::string_view b);
// True when `s` is exactly `length` lower-case hex characters.
bool is_hex(std::string_view s, std::size_t length);

}  // namespace lb
