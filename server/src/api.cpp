// Routes: POST /v1/signin, POST /v1/post, GET /v1/top, GET /v1/rank, GET /. Order of checks on a
// post: size (the HTTP library refuses a body over the limit), the address's rate, the JSON's
// shape, the token, the player's rate, then the store.
#include "api.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "crypto.h"

namespace lb {
namespace {

using nlohmann::json;

// Wall-clock time since the epoch, passed to both the rate limiters and the store.
std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Every refusal has this one shape, an object with "error". As it returns void, a handler can
// refuse and leave in a single return statement.
void refuse(httplib::Response& res, int status, const std::string& why) {
    reply(res, status, json{{"error", why}});
}

// JSON can carry a NUL as an escape, and it would cut the text short wherever that is read as a C
// string.
bool text_ok(const std::string& s) {
    return s.find('\0') == std::string::npos;
}

// The cast matters: isalnum is undefined for the negative values a plain char can hold.
bool build_ok(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+'))
            return false;
    return true;
}

// The post's fields, or false with `error`.
bool read_post(const json& j, Post& p, std::string& error) {
    auto str = [&](const char* k, std::string& out) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    // Accepts whole numbers from 0 to INT64_MAX. A value such as 1.0 is refused, because the
    // parser stores it as a floating-point number.
    auto num = [&](const char* k, std::int64_t& out) {
        auto it = j.find(k);
        if (it == j.end() || !it->is_number_integer()) return false;
        // The parser keeps large positive numbers as unsigned. Those above INT64_MAX are turned
        // away before the conversion, which would make them negative.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) return false;
        out = it->get<std::int64_t>();
        return out >= 0;
    };
    // The comma expression stores the message and then yields false. Checks stop at the first
    // failure, so the fields after it stay unset and the post must not be used.
    if (!str("player", p.player) || !is_hex(p.player, 32)) return error = "player: a player id", false;
    if (!str("build", p.build) || !build_ok(p.build))
        return error = "build: letters, digits and ._-+ (64 at most)", false;
    if (!str("session", p.session) || !is_hex(p.session, 32)) return error = "session: 32 hex digits", false;
    if (!num("seq", p.seq)) return error = "seq: a whole number", false;
    auto seed = j.find("seed");
    // The seed does not go through num because it may use all 64 bits: 18446744073709551615 is
    // accepted. A negative number is stored as signed and so fails the test.
    if (seed == j.end() || !seed->is_number_unsigned()) return error = "seed: a whole number", false;
    p.seed = seed->get<std::uint64_t>();
    if (!str("input", p.input) || !text_ok(p.input)) return error = "input: text", false;
    if (!num("frames", p.frames)) return error = "frames: a whole number", false;
    if (!num("score", p.score)) return error = "score: a whole number", false;
    auto fin = j.find("final");
    if (fin == j.end() || !fin->is_boolean()) return error = "final: true or false", false;
    p.final = fin->get<bool>();
    auto save = j.find("start_save");
    // This is the one optional field. Leaving it out keeps the default, but a value that is
    // present must be text, so null is refused.
    if (save != j.end()) {
        if (!save->is_string() || !text_ok(save->get_ref<const std::string&>()))
            return error = "start_save: text", false;
        p.start_save = save->get<std::string>();
    }
    return true;
}

// Gives the token, or an empty string when the header is missing, has another scheme or holds
// nothing after the prefix. The prefix is compared with its case.
std::string bearer(const httplib::Request& req) {
    const std::string& h = req.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (h.size() <= prefix.size() || h.compare(0, prefix.size(), prefix) != 0) return "";
    return h.substr(prefix.size());
}

// The length limit bounds the number as well; an empty string does not count as digits.
bool all_digits(std::string_view s, std::size_t most) {
    return !s.empty() && s.size() <= most && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The headers that let an allowed page read the answer. No Allow-Credentials: the token travels
// in the Authorization header the page sets itself, never in a cookie.
void allow_origin(httplib::Response& res, const std::string& origin) {
    // The header can name just one origin, so the caller's own is echoed once it has been matched
    // against the list.
    res.set_header("Access-Control-Allow-Origin", origin);
    // Without this, a browser hides these two headers from the page's script, which then could not
    // tell how long to wait.
    res.set_header("Access-Control-Expose-Headers", "Retry-After, WWW-Authenticate");
}

// One set of limiters is shared by all handlers. address and sign_ins are keyed by the remote
// address, posts by the player id.
struct Limiters {
    explicit Limiters(const ApiSettings& st) : address(st.per_address), sign_ins(st.sign_ins), posts(st.posts) {}
    RateLimiter address, sign_ins, posts;
};

}  // namespace

// An entry matches as a whole or, when it ends in ":*", with any port of one to five digits. An
// empty list allows no origin.
bool origin_allowed(const std::string& origin, const std::vector<std::string>& allowed) {
    for (const std::string& a : allowed) {
        if (a.size() > 2 && a.compare(a.size() - 2, 2, ":*") == 0) {
            const std::size_t stem = a.size() - 1;  // up to and with the colon
            if (origin.size() > stem && origin.compare(0, stem, a, 0, stem) == 0 &&
                all_digits(std::string_view(origin).substr(stem), 5))
                return true;
        } else if (origin == a) {
            return true;
        }
    }
    return false;
}

// Splits at commas and checks each entry's form. On a refusal, out still holds the entries before
// the bad one, so callers should use it only when this returns true.
bool parse_origins(const std::string& list, std::vector<std::string>& out, std::string& error) {
    out.clear();
    std::size_t from = 0;
    // The last entry sets from to one past the size, which ends the loop. Empty entries are
    // skipped, so an empty list is valid and "a,,b" is read as two entries.
    while (from <= list.size()) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        std::string o = list.substr(from, comma - from);
        from = comma + 1;
        if (o.empty()) continue;
        std::string_view rest = o;
        if (rest.substr(0, 7) == "http://")
            rest.remove_prefix(7);
        else if (rest.substr(0, 8) == "https://")
            rest.remove_prefix(8);
        else
            return error = "origin " + o + ": http:// or https://", false;
        std::string_view host = rest, port;
        // The last colon splits off the port, except when the text ends in a bracket: "[::1]" is
        // all host, while "[::1]:8080" gives the port 8080.
        if (std::size_t colon = rest.rfind(':'); colon != std::string_view::npos && rest.back() != ']') {
            host = rest.substr(0, colon);
            port = rest.substr(colon + 1);
            // A colon with nothing after it is refused too, since an empty port is not digits.
            if (port != "*" && !all_digits(port, 5)) return error = "origin " + o + ": a port or *", false;
        }
        // A slash is not among the allowed characters, so a path or a trailing slash is refused.
        // Browsers send origins without either, and such an entry could never match. Colons pass
        // only in a host that opens with a bracket.
        bool host_ok = !host.empty();
        for (char c : host)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                  (host.front() == '[' && (c == '[' || c == ']' || c == ':'))))
                host_ok = false;
        if (!host_ok) return error = "origin " + o + ": scheme://host[:port], no path", false;
        out.push_back(o);
    }
    return true;
}

// Trims spaces at both ends, then checks the rest. out is written before the checks, so it also
// holds a refused name.
bool clean_name(const std::string& in, std::string& out, std::string& error) {
    std::size_t a = in.find_first_not_of(' '), b = in.find_last_not_of(' ');
    // A name of nothing but spaces becomes empty and is accepted, like no name at all.
    out = a == std::string::npos ? "" : in.substr(a, b - a + 1);
    std::size_t chars = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        // Counts code points in UTF-8 by skipping continuation bytes, so a two-byte letter counts
        // once. The limit below is therefore in characters, and 24 of them can take up to 96
        // bytes.
        if ((c & 0xc0) != 0x80) ++chars;
        // C0 controls, DEL, and C1 controls (U+0080..U+009F, written C2 80..C2 9F)
        bool control =
            c < 0x20 || c == 0x7f || (c == 0xc2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xa0);
        if (control) return error = "name: no control characters", false;
    }
    if (chars > 24) return error = "name: 24 characters at most", false;
    return true;
}

// The handlers keep references to pool and st, so both must outlive the server. The limiters are
// held by a shared pointer that the handlers copy, and live as long as they do.
void mount_api(httplib::Server& server, StorePool& pool, const ApiSettings& st) {
    auto lim = std::make_shared<Limiters>(st);
    // This limit holds for every route and has to fit the largest post. The smaller one for the
    // other routes is applied in the handlers below.
    server.set_payload_max_length(st.post_max);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    // NOTE: an idle kept-alive connection holds one of the few HTTP threads; let it go soon.
    server.set_keep_alive_timeout(2);

    server.set_pre_routing_handler([lim, &st](const httplib::Request& req, httplib::Response& res) {
        // Cross-origin pages: an allowed one gets the headers on every answer (refusals included,
        // so it can read why); a preflight is answered here, before any route.
        const std::string& origin = req.get_header_value("Origin");
        const bool allowed = !origin.empty() && origin_allowed(origin, st.origins);
        // Set even when the request has no origin or a refused one; otherwise a cache could hand
        // an answer without the headers to an allowed page.
        if (!st.origins.empty()) res.set_header("Vary", "Origin");
        if (allowed) allow_origin(res, origin);
        // Preflights count here as well, so a post from another origin can cost its address two
        // requests.
        if (!lim->address.allow(req.remote_addr, now_ms())) {
            res.set_header("Retry-After", "1");
            refuse(res, 429, "too many requests");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "OPTIONS") {
            // An OPTIONS request without an origin is no preflight and simply gets the list of
            // methods below.
            if (!origin.empty() && !allowed) {
                refuse(res, 403, "this page's origin may not call the service");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (allowed) {
                res.set_header("Access-Control-Allow-Methods", "GET, POST");
                res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
                // The browser may reuse the preflight's answer for ten minutes, which saves a
                // request before each post.
                res.set_header("Access-Control-Max-Age", "600");
            }
            res.set_header("Allow", "GET, POST, OPTIONS");
            res.status = 204;
            return httplib::Server::HandlerResponse::Handled;
        }
        // NOTE: this runs before the body is read, so it goes by the declared length; the sign-in
        // also measures the body it got.
        if (req.path != "/v1/post" && req.get_header_value<std::uint64_t>("Content-Length") > st.small_max) {
            refuse(res, 413, "body too large");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request&, httplib::Response& res) -> httplib::Server::HandlerResponse {
            // A body means that a handler has already given its reason, which must stay. Only
            // refusals made by the library itself, such as an unknown path, get a text here.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            refuse(res, res.status, res.status == 413 ? "body too large" : res.status == 404 ? "not found" : "refused");
            return httplib::Server::HandlerResponse::Handled;
        }));
    // The exception's text goes to the log alone; the caller gets a fixed message, so internal
    // details do not leave the service.
    server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "leaderboard: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(), what.c_str());
        refuse(res, 500, "internal error");
    });
    if (st.log) {
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "leaderboard: %s %s %d\n", req.method.c_str(), req.path.c_str(), res.status);
        });
    }

    server.Post("/v1/signin", [lim, &pool, &st](const httplib::Request& req, httplib::Response& res) {
        // A chunked body declares no length and passes the earlier check as 0, so its real size is
        // tested here.
        if (req.body.size() > st.small_max) return refuse(res, 413, "body too large");
        // The rate is spent before the body is parsed, so a malformed sign-in counts too.
        if (!lim->sign_ins.allow(req.remote_addr, now_ms())) return refuse(res, 429, "too many sign-ins");
        std::string name;
        if (!req.body.empty()) {
            // The last argument turns exceptions off: bad JSON comes back as discarded and gets a
            // 400 instead of reaching the exception handler.
            json j = json::parse(req.body, nullptr, false);
            if (j.is_discarded() || !j.is_object()) return refuse(res, 400, "the body is not a JSON object");
            auto it = j.find("name");
            // An empty body, a missing name and a null name all lead to a player with an empty
            // name.
            if (it != j.end() && !it->is_null()) {
                if (!it->is_string()) return refuse(res, 400, "name: text");
                std::string error;
                if (!clean_name(it->get<std::string>(), name, error)) return refuse(res, 400, error);
            }
        }
        Player p = pool.lease()->sign_in(name, now_ms());
        // Of the JSON answers, this is the one that carries the token, so the client has to keep
        // it for its posts.
        reply(res, 200, json{{"player", p.id}, {"token", p.token}});
    });

    server.Post("/v1/post", [lim, &pool, &st](const httplib::Request& req, httplib::Response& res) {
        json j = json::parse(req.body, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return refuse(res, 400, "the body is not a JSON object");
        Post p;
        std::string error;
        if (!read_post(j, p, error)) return refuse(res, 400, error);
        std::string token = bearer(req);
        // The same leased store serves both the token check and the post, so the handler leases
        // just once.
        auto store = pool.lease();
        // The form is tested first, so a missing or malformed token gets its 401 without a lookup
        // in the store.
        if (!is_hex(token, 64) || !store->authenticate(p.player, token)) {
            res.set_header("WWW-Authenticate", "Bearer");
            return refuse(res, 401, "sign in first: the token does not match the player");
        }
        // Charged only after the token has matched, so requests without it cannot use up this
        // player's allowance.
        if (!lim->posts.allow(p.player, now_ms())) {
            res.set_header("Retry-After", "1");
            return refuse(res, 429, "too many posts");
        }
        PostAnswer a = store->post(p, st.build, now_ms());
        // The store has the last word: any status but 202 is passed on with the store's own
        // message.
        if (a.http != 202) return refuse(res, a.http, a.error);
        reply(res, 202, json{{"status", a.status}});
    });

    server.Get("/v1/top", [&pool](const httplib::Request& req, httplib::Response& res) {
        int n = 10;
        if (req.has_param("n")) {
            const std::string v = req.get_param_value("n");
            // Six digits at most keep stoi within range. The value is then clamped rather than
            // refused, so 0 becomes 1 and 5000 becomes 100.
            if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
                return refuse(res, 400, "n: a whole number");
            n = std::clamp(std::stoi(v), 1, 100);
        }
        json out = json::array();
        for (const BoardRow& r : pool.lease()->top(n))
            out.push_back(json{{"name", r.name}, {"score", r.score}, {"verified", r.verified}});
        reply(res, 200, out);
    });

    server.Get("/v1/rank", [&pool](const httplib::Request& req, httplib::Response& res) {
        std::string player = req.get_param_value("player");
        // A missing parameter reads as an empty string and is refused by the same test.
        if (!is_hex(player, 32)) return refuse(res, 400, "player: a player id");
        RankAnswer a = pool.lease()->rank(player);
        if (!a.known) return refuse(res, 404, "unknown player");
        // rank is null while the player has none, so clients must allow for that. The benchmark
        // polls status here to learn when a session has been verified.
        reply(res, 200,
              json{{"rank", a.rank ? json(*a.rank) : json(nullptr)},
                   {"score", a.score},
                   {"claimed", a.claimed},
                   {"verified", a.verified},
                   {"status", a.status}});
    });

    server.Get("/", [&pool](const httplib::Request&, httplib::Response& res) {
        std::string page = board_page(pool.lease()->top(100));
        // The policy blocks scripts, images and everything else but inline styles, so a page that
        // needs more must change this line too.
        res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
        // Keeps the browser to the declared content type instead of guessing one from the body.
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_content(page, "text/html; charset=utf-8");
    });
}

}  // namespace lb
