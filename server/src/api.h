// The HTTP face of the leaderboard (the routes and their answers are listed in server/README.md):
// every request is checked for size, rate and shape before it reaches the store.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "rate_limit.h"
#include "store.h"

namespace httplib {
class Server;
}

namespace lb {

struct ApiSettings {
    std::string build;                   // the build the workers replay
    std::size_t post_max = 1024 * 1024;  // a post's body
    std::size_t small_max = 4096;        // every other body
    Rate per_address{50, 200};           // every request from one address
    Rate sign_ins{0.2, 20};              // sign-ins from one address
    Rate posts{1, 20};                   // posts of one player
    bool log = true;                     // one stderr line per request (never a header or body)
    // Pages that may call the service from another origin (CORS): "scheme://host[:port]" exactly,
    // or "scheme://host:*" for any port of that host. Empty: none.
    std::vector<std::string> origins;
};

// Puts the routes on `server`; `pool` and the settings outlive it.
void mount_api(httplib::Server& server, StorePool& pool, const ApiSettings& settings);

// Whether a request's Origin header is one of `allowed` (ApiSettings::origins).
bool origin_allowed(const std::string& origin, const std::vector<std::string>& allowed);
// "a,b,c" as its entries; false with `error` for one that is not an origin or a port pattern.
bool parse_origins(const std::string& list, std::vector<std::string>& out, std::string& error);

// Checks a display name: trimmed, at most 24 characters, no control characters. False with `error`.
bool clean_name(const std::string& in, std::string& out, std::string& error);
// `s` with &, <, >, " and ' written as HTML entities.
std::string html_escape(const std::string& s);
// The board as a plain page.
std::string board_page(const std::vector<BoardRow>& rows);

}  // namespace lb
