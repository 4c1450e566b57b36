// Random bytes and hashes through OpenSSL (libcrypto).
#include "crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace lb {
namespace {

// Wraps OpenSSL so that random bytes and digests leave as lower-case hex text. random_hex and
// sha256_hex both pass their raw bytes through to_hex, which writes the high four bits first, so
// the byte 0x0b becomes "0b". is_hex accepts that same alphabet and no other.
std::string to_hex(const unsigned char* p, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[p[i] >> 4];
        out[2 * i + 1] = digits[p[i] & 15];
    }
    return out;
}

}  // namespace

std::string random_hex(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    // NOTE: a generator that cannot seed itself must stop the service, never hand out guessable tokens.
    if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1) throw std::runtime_error("no random bytes");
    return to_hex(buf.data(), buf.size());
}

std::string sha256_hex(std::string_view data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // EVP_Digest sets len to the digest's real size, 32 for SHA-256, so the unused rest of md
    // never reaches the hex.
    if (EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("sha256 failed");
    return to_hex(md, len);
}

bool equal_constant_time(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both sides, so unequal lengths must leave first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool is_hex(std::string_view s, std::size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace lb
