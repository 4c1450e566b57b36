// The HTTP routes on the loopback, through a real HTTP client: sign-in, posts, the board, ranks,
// and every way a request is refused.
#include "api.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "support.h"
#include "worker.h"

using lbtest::Backend;
using nlohmann::json;

namespace {

// Writes n input lines ten frames apart, the first at frame `from`: taps(3, 50) gives taps at
// frames 50, 60 and 70. Tests pick `frames` past the last tap, which is at from + 10 * (n - 1).
std::string taps(int n, int from = 0) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::to_string(from + 10 * i) + " tap 0 300 500\n";
    return s;
}

// A service on 127.0.0.1 (any free port) with one in-process worker replaying taps.
class Service {
  public:
    // Brings the service up in dependency order: tables, then the pooled stores, then the routes
    // and the port, and the two threads last. Both threads use members through `this`, so
    // everything they touch has to exist before they start.
    Service(const std::string& db, lb::ApiSettings st) : st_(std::move(st)) {
        // Overrides whatever the caller's settings say, because post_body always sends this build
        // name.
        st_.build = "test-build";
        st_.log = false;
        for (int i = 0; i < 4; ++i) {
            auto s = std::make_unique<lb::Store>(lb::open_db(db), lb::Limits{});
            // Only the first store makes the tables, before any other connection is opened and
            // before the worker can look for jobs.
            if (i == 0) s->create_schema();
            pool_.add(std::move(s));
        }
        // The worker gets a store of its own outside the pool: a Store serves one thread at a
        // time, and the worker runs alongside the request handlers.
        worker_store_ = std::make_unique<lb::Store>(lb::open_db(db), lb::Limits{});
        lb::mount_api(server_, pool_, st_);
        // Binding here and not in the listener thread means port_ is set before the constructor
        // returns, so client() can use it at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        listener_ = std::thread([this] { server_.listen_after_bind(); });
        worker_ = std::thread([this] {
            lb::WorkerSettings ws;
            ws.name = "api-test";
            // Well below the default of 50 ms, so that tests waiting for a verdict in settled_rank
            // are not held up by an idle worker.
            ws.idle_ms = 5;
            lb::Worker(*worker_store_, tap_, ws).run(stop_);
        });
    }
    // Both loops must be told to end before the joins, or the joins would wait forever. The joins
    // must come before the members are destroyed, since the threads still use the store, the
    // verifier and the server, and destroying a joinable std::thread ends the program.
    ~Service() {
        // The worker reads the flag between jobs only, so its join below may wait for one job and
        // one pause.
        stop_ = true;
        server_.stop();
        listener_.join();
        worker_.join();
    }
    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        // Ten seconds, so that a handler that hangs fails the test with an empty result and does
        // not block it.
        c.set_read_timeout(10, 0);
        return c;
    }

  private:
    lb::ApiSettings st_;
    lb::StorePool pool_;
    std::unique_ptr<lb::Store> worker_store_;
    lbtest::TapVerifier tap_;
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread listener_, worker_;
};

struct Signed {
    std::string player, token;
};

// Uses EXPECT and not ASSERT because gtest's ASSERT macros return without a value and cannot stand
// in a function that returns one. With no answer at all the result is an empty pair. An answer
// without the two fields makes at() throw, which fails the test.
Signed sign_in(httplib::Client& c, const std::string& name = "") {
    auto r = c.Post("/v1/signin", json{{"name", name}}.dump(), "application/json");
    EXPECT_TRUE(r);
    if (!r) return {};
    EXPECT_EQ(r->status, 200) << r->body;
    json j = json::parse(r->body);
    return {j.at("player"), j.at("token")};
}

// Builds a valid post that tests then send as it is or spoil in one place. `frames` and `score`
// count from the start of the session, not of this post, and the seed is the same throughout so
// that the posts of a session agree.
json post_body(const Signed& who, const std::string& session, int seq, const std::string& input, int frames, int score,
               bool final) {
    json j{{"player", who.player}, {"build", "test-build"}, {"session", session}, {"seq", seq},    {"seed", 42},
           {"input", input},       {"frames", frames},      {"score", score},     {"final", final}};
    // The save belongs to the first post of a session only; later ones continue from it.
    if (seq == 0) j["start_save"] = "";
    return j;
}

// Takes the body as text, not as json, so that tests can send what no json value could produce. An
// empty token leaves the header out altogether.
httplib::Result post(httplib::Client& c, const std::string& token, const std::string& body) {
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    return c.Post("/v1/post", h, body, "application/json");
}

json get_json(httplib::Client& c, const std::string& path, int want = 200) {
    auto r = c.Get(path.c_str());
    EXPECT_TRUE(r) << path;
    if (!r) return nullptr;
    EXPECT_EQ(r->status, want) << path << ": " << r->body;
    // Parsing without exceptions gives a discarded value for a body that is not JSON, so the
    // caller's own expectations fail in place of a throw here.
    return json::parse(r->body, nullptr, false);
}

// The player's rank once the worker is done with their posts.
json settled_rank(httplib::Client& c, const std::string& player) {
    json j;
    // Polls for at least 30 seconds (1500 times 20 ms). If the worker still has not settled the
    // session, the last answer is returned with its status "queued", and the caller's comparison
    // fails on that.
    for (int i = 0; i < 1500; ++i) {
        j = get_json(c, "/v1/rank?player=" + player);
        // The is_object test comes first because get_json may return null or a discarded value.
        // Any status but "queued" ends the wait, "none" included, so call this after the post was
        // accepted.
        if (j.is_object() && j["status"] != "queued") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return j;
}

std::string sqlite_db() {
    return "sqlite:" + lbtest::temp_dir();
}

// The whole path from sign-in to board runs once for each backend; the other tests here use SQLite
// alone.
class ApiFlowTest : public ::testing::TestWithParam<Backend> {};

TEST_P(ApiFlowTest, AVerifiedSessionReachesTheBoardAndAForgedOneDoesNot) {
    std::string why;
    auto db = lbtest::fresh_database(GetParam(), why);
    // A backend that cannot be had on this machine skips the test with the reason and does not
    // fail it.
    if (!db) GTEST_SKIP() << why;
    Service svc(*db, {});
    auto c = svc.client();
    Signed ann = sign_in(c, "ann"), bob = sign_in(c, "bob");
    // 32 characters for the id and 64 for the token; the refusal tests below cut and alter tokens
    // on the strength of these lengths.
    ASSERT_EQ(ann.player.size(), 32u);
    ASSERT_EQ(ann.token.size(), 64u);
    const std::string s1 = std::string(32, 'a'), s2 = std::string(32, 'b');
    // One session in two posts. The first has 4 taps and ends at frame 45; the second adds taps at
    // 50, 60 and 70 and ends at 90, so its claimed score is 4 + 3 = 7.
    for (auto [seq, input, frames, score, final] :
         {std::tuple{0, taps(4), 45, 4, false}, std::tuple{1, taps(3, 50), 90, 7, true}}) {
        auto r = post(c, ann.token, post_body(ann, s1, seq, input, frames, score, final).dump());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 202) << r->body;
        EXPECT_EQ(json::parse(r->body), (json{{"status", "queued"}}));
    }
    // Two taps cannot make 99999, yet the post is accepted with 202: the claim is judged later by
    // the worker, not while the request is answered.
    auto forged = post(c, bob.token, post_body(bob, s2, 0, taps(2), 30, 99999, true).dump());
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 202);

    // Both sessions must be settled before the board is read; otherwise bob's absence could just
    // mean his job was still waiting.
    json ra = settled_rank(c, ann.player), rb = settled_rank(c, bob.player);
    // Compares the whole object, so a field added to the rank answer has to be added here too.
    EXPECT_EQ(ra, (json{{"rank", 1}, {"score", 7}, {"claimed", 7}, {"verified", true}, {"status", "verified"}}));
    EXPECT_EQ(rb["rank"], nullptr);
    EXPECT_EQ(rb["verified"], false);
    EXPECT_EQ(rb["status"], "differs");
    EXPECT_EQ(get_json(c, "/v1/top?n=10"), (json::array({json{{"name", "ann"}, {"score", 7}, {"verified", true}}})));

    auto page = c.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->get_header_value("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(page->body.find("<td>ann</td>"), std::string::npos);
    EXPECT_EQ(page->body.find("bob"), std::string::npos);
}

// Names each instance after its backend, where gtest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Backends, ApiFlowTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(lbtest::backend_name(info.param)); });

// Sends one valid body under seven wrong headers, then once under the right one. The last 202
// shows that only the header was at fault before.
TEST(Api, PostsWithoutThePlayersTokenAreRefusedAndNotStored) {
    Service svc(sqlite_db(), {});
    auto c = svc.client();
    Signed ann = sign_in(c), bob = sign_in(c);
    const std::string body = post_body(ann, std::string(32, 'c'), 0, taps(1), 20, 1, true).dump();
    std::string flipped = ann.token;
    // Always yields a different digit that is still hex: an 'f' becomes 'e' and anything else
    // becomes 'f'. The token stays well formed and is wrong in one place.
    flipped[10] = flipped[10] == 'f' ? 'e' : 'f';
    struct Case {
        const char* what;
        httplib::Headers headers;
    } cases[] = {
        {"no header", {}},
        {"another scheme", {{"Authorization", "Basic " + ann.token}}},
        {"lower-case scheme", {{"Authorization", "bearer " + ann.token}}},
        {"one digit wrong", {{"Authorization", "Bearer " + flipped}}},
        {"another player's token", {{"Authorization", "Bearer " + bob.token}}},
        {"the token cut short", {{"Authorization", "Bearer " + ann.token.substr(0, 63)}}},
        {"upper-case token", {{"Authorization", "Bearer " + std::string(64, 'A')}}},
    };
    for (const Case& k : cases) {
        auto r = c.Post("/v1/post", k.headers, body, "application/json");
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, 401) << k.what;
        EXPECT_TRUE(json::parse(r->body, nullptr, false).contains("error")) << k.what;
    }
    // The status "none" shows that none of the refused posts was stored for the player whose id
    // they carried.
    EXPECT_EQ(get_json(c, "/v1/rank?player=" + ann.player)["status"], "none");
    auto ok = post(c, ann.token, body);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 202);
}

TEST(Api, MalformedPostsAreRefusedWithTheFieldAtFault) {
    Service svc(sqlite_db(), {});
    auto c = svc.client();
    Signed ann = sign_in(c);
    json good = post_body(ann, std::string(32, 'd'), 0, taps(1), 20, 1, false);
    // Copies the good post and changes one key, so a refusal can only come from that key. A
    // discarded value means the key is removed.
    auto with = [&](const char* key, json v) {
        json j = good;
        if (v.is_discarded())
            j.erase(key);
        else
            j[key] = v;
        return j.dump();
    };
    // A discarded value serves as the mark for removal because no JSON text can hold one; null
    // would be a value a case might want to send.
    json gone(json::value_t::discarded);
    struct Case {
        const char* what;
        std::string body;
        // Text the error must contain. Empty where no single field is to blame: find("") matches
        // at 0, so those cases only ask that there be an error.
        const char* field;
    } cases[] = {
        {"not JSON", "{\"player\":", ""},
        {"a list", "[1,2]", ""},
        {"a list nested 400,000 deep", std::string(400000, '['), ""},
        {"objects nested 100,000 deep",
         [] {
             // The braces balance, so this is valid JSON however deep, and the expected complaint
             // is about the missing player, not the syntax.
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "{\"a\":";
             return s + "1" + std::string(100000, '}');
         }(),
         "player"},
        {"no seq", with("seq", gone), "seq"},
        {"seq below 0", with("seq", -1), "seq"},
        {"seq as text", with("seq", "0"), "seq"},
        {"score with a fraction", with("score", 1.5), "score"},
        {"score past 64 bits", with("score", json::parse("9223372036854775808")), "score"},
        {"seed below 0", with("seed", -3), "seed"},
        {"input with a NUL", with("input", std::string("0 tap 0 1 1\n\0", 13)), "input"},
        {"input as a number", with("input", 5), "input"},
        {"a short session id", with("session", "abc"), "session"},
        {"an upper-case session id", with("session", std::string(32, 'D')), "session"},
        {"a build with a space", with("build", "a b"), "build"},
        {"a build with a slash", with("build", "../etc"), "build"},
        {"final as a number", with("final", 1), "final"},
        {"start save as a number", with("start_save", 3), "start_save"},
    };
    for (const Case& k : cases) {
        auto r = post(c, ann.token, k.body);
        ASSERT_TRUE(r) << k.what;
        EXPECT_EQ(r->status, 400) << k.what << ": " << r->body;
        json j = json::parse(r->body, nullptr, false);
        ASSERT_TRUE(j.contains("error")) << k.what;
        EXPECT_NE(j["error"].get<std::string>().find(k.field), std::string::npos) << k.what << ": " << j["error"];
    }
    // The unspoiled post still goes through, though most refused ones shared its session and seq:
    // they left nothing behind.
    auto ok = post(c, ann.token, good.dump());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 202) << ok->body;
}

TEST(Api, OversizedBodiesAreRefusedAndTheServiceGoesOn) {
    Service svc(sqlite_db(), {});
    auto c = svc.client();
    Signed ann = sign_in(c);
    // The input alone is 1,048,576 bytes, and the JSON around it makes the body larger still.
    json big = post_body(ann, std::string(32, 'e'), 0, std::string(1024 * 1024, '#'), 20, 0, false);
    auto r = post(c, ann.token, big.dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    // Sign-in has a much lower limit than posts: 5,000 characters are too many here, while a post
    // of 900 KiB is accepted below.
    auto s = c.Post("/v1/signin", json{{"name", std::string(5000, 'x')}}.dump(), "application/json");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->status, 413);
    // Reuses the session and seq of the refused post, so its 202 also shows that nothing of the
    // large one was kept.
    json fits = post_body(ann, std::string(32, 'e'), 0, "# " + std::string(900 * 1024, '#') + "\n", 20, 0, false);
    auto ok = post(c, ann.token, fits.dump());
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 202);
}

TEST(Api, RatesAreLimitedPerPlayerAndPerAddress) {
    lb::ApiSettings st;
    // The second number is how many requests pass before the refusals: three sign-ins and two
    // posts per player in this test.
    st.sign_ins = {0.001, 3};
    st.posts = {0.001, 2};
    Service svc(sqlite_db(), st);
    auto c = svc.client();
    Signed a = sign_in(c), b = sign_in(c);
    // Uses up the third and last sign-in, so that the next one is refused.
    sign_in(c);
    auto fourth = c.Post("/v1/signin", "{}", "application/json");
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->status, 429);
    // Sends post k of a session: one tap at frame 10k, ending at 10k + 5 with score k + 1. For k =
    // 1 that is a tap at 10, frame 15, score 2. No answer gives -1, which matches no expected
    // status.
    auto seq = [&](const Signed& who, int k) {
        auto r = post(c, who.token,
                      post_body(who, std::string(32, 'f'), k, taps(1, 10 * k), 10 * k + 5, k + 1, false).dump());
        return r ? r->status : -1;
    };
    EXPECT_EQ(seq(a, 0), 202);
    EXPECT_EQ(seq(a, 1), 202);
    EXPECT_EQ(seq(a, 2), 429);
    EXPECT_EQ(seq(b, 0), 202) << "one player's posts must not use up another's";
    // A wrong token does not spend the player's posts.
    EXPECT_EQ(post(c, std::string(64, '0'), post_body(b, std::string(32, 'f'), 1, "", 20, 1, false).dump())->status,
              401);
    // This is b's second accepted post, the most the setting allows, so the 401 just before it was
    // not counted.
    EXPECT_EQ(seq(b, 1), 202);

    lb::ApiSettings tight;
    tight.per_address = {0.001, 5};
    Service one(sqlite_db(), tight);
    auto d = one.client();
    // Five board reads spend the address's allowance, and the page at "/" is then refused too: the
    // count is shared between routes.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.Get("/v1/top")->status, 200);
    auto r = d.Get("/");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429);
}

TEST(Api, NamesAreCheckedAndTheBoardPageEscapesThem) {
    Service svc(sqlite_db(), {});
    auto c = svc.client();
    // `kept` is the name expected on the board, which differs from `given` where spaces are
    // trimmed. The longest name allowed is 24 characters and 25 are refused; the script case lacks
    // its closing bracket to fit in exactly 24.
    struct Case {
        std::string given;
        int http;
        std::string kept;
    } cases[] = {
        {"<script>alert(1)</script", 200, "<script>alert(1)</script"},
        {"Tom & \"Jerry\" 'x'", 200, "Tom & \"Jerry\" 'x'"},
        {"   padded  ", 200, "padded"},
        {std::string(24, 'z'), 200, std::string(24, 'z')},
        {"\xC3\xA9t\xC3\xA9 \xF0\x9F\x91\x81", 200, "\xC3\xA9t\xC3\xA9 \xF0\x9F\x91\x81"},
        {std::string(25, 'z'), 400, ""},
        {"bell\x07", 400, ""},
        {"next\xC2\x85line", 400, ""},
        {"tab\there", 400, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        auto r = c.Post("/v1/signin", json{{"name", k.given}}.dump(), "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.http) << k.given;
        // A refused name leaves no player to post for.
        if (r->status != 200) continue;
        json who = json::parse(r->body);
        // One letter per case keeps the id valid: the accepted names are the first five cases,
        // giving 'a' to 'e', all lower-case hex digits.
        std::string session(32, static_cast<char>('a' + i));
        Signed s{who["player"], who["token"]};
        // A name reaches the board only with a verified score, so each player posts a one-tap
        // session and the test waits for its verdict.
        ASSERT_EQ(post(c, s.token, post_body(s, session, 0, taps(1), 5, 1, true).dump())->status, 202);
        EXPECT_EQ(settled_rank(c, s.player)["status"], "verified");
    }
    json top = get_json(c, "/v1/top?n=100");
    // Every player here scores 1, so the names are compared as a set and not by their order on the
    // board.
    std::set<std::string> names;
    for (auto& row : top) names.insert(row["name"].get<std::string>());
    for (const Case& k : cases) {
        if (k.http != 200) continue;
        EXPECT_TRUE(names.count(k.kept)) << k.kept;
    }
    std::string page = c.Get("/")->body;
    // Covers the whole page, so the page's own markup may not hold a plain script tag either.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;script&gt;alert(1)&lt;/script</td>"), std::string::npos);
    EXPECT_NE(page.find("Tom &amp; &quot;Jerry&quot; &#39;x&#39;"), std::string::npos);
}

TEST(Api, QueriesAreBoundedAndChecked) {
    Service svc(sqlite_db(), {});
    auto c = svc.client();
    // Gives p0, p1 and p2 the scores 1, 2 and 3, so p2 must lead whatever number of rows is asked
    // for.
    for (int i = 0; i < 3; ++i) {
        Signed s = sign_in(c, "p" + std::to_string(i));
        ASSERT_EQ(post(c, s.token, post_body(s, std::string(32, 'a'), 0, taps(i + 1), 40, i + 1, true).dump())->status,
                  202);
        // The answer is not needed, only the wait: the row counts below hold once all three are
        // verified.
        settled_rank(c, s.player);
    }
    // Whole numbers out of range are brought into it, so n=0 still gives one row and n=999999
    // gives all three. A sign, letters or an exponent is refused.
    struct Case {
        std::string path;
        int http;
        std::size_t rows;
    } cases[] = {
        {"/v1/top", 200, 3},      {"/v1/top?n=2", 200, 2},   {"/v1/top?n=0", 200, 1},   {"/v1/top?n=999999", 200, 3},
        {"/v1/top?n=-1", 400, 0}, {"/v1/top?n=abc", 400, 0}, {"/v1/top?n=1e3", 400, 0},
    };
    for (const Case& k : cases) {
        json j = get_json(c, k.path, k.http);
        if (k.http == 200) {
            ASSERT_TRUE(j.is_array()) << k.path;
            EXPECT_EQ(j.size(), k.rows) << k.path;
            EXPECT_EQ(j[0]["name"], "p2") << k.path;
        }
    }
    // A well-formed id that nobody has is 404; a malformed or absent one is 400.
    get_json(c, "/v1/rank?player=" + std::string(32, '0'), 404);
    get_json(c, "/v1/rank?player=nothex", 400);
    get_json(c, "/v1/rank", 400);
    get_json(c, "/v1/nothing", 404);
}

// Pages on other origins: only the allowed ones may read answers (refusals too) or pass a
// preflight; the token goes in a header, so credentials are never allowed, and never to "*".
TEST(Api, OnlyAllowedPagesGetCrossOriginAnswers) {
    lb::ApiSettings st;
    std::string error;
    // One entry takes any port on the loopback, the other is exact. The cases below try both
    // kinds.
    ASSERT_TRUE(lb::parse_origins("http://127.0.0.1:*,https://fizzaro.example", st.origins, error)) << error;
    Service svc(sqlite_db(), st);
    auto c = svc.client();
    Signed who = sign_in(c);
    // The near misses matter most: the allowed host as a prefix of another, or placed before an
    // '@', a port mark with no port, the other scheme. Matching goes by the text, so even https
    // with its own default port 443 written out is a different origin.
    struct Case {
        std::string origin;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://127.0.0.1:1", true},
        {"https://fizzaro.example", true},
        {"https://evil.example", false},
        {"http://127.0.0.1.evil.example:80", false},
        {"http://127.0.0.1:80@evil.example", false},
        {"http://127.0.0.1:", false},
        {"http://127.0.0.1", false},
        {"https://127.0.0.1:8080", false},
        {"https://fizzaro.example.evil", false},
        {"https://fizzaro.example:443", false},
        {"null", false},
    };
    auto check = [](const httplib::Result& r, const Case& k, const char* what) {
        ASSERT_TRUE(r) << what << " " << k.origin;
        // The answer must repeat the page's own origin, not the pattern that matched it. For the
        // others the header must be absent, which get_header_value reports as an empty string.
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), k.allowed ? k.origin : "")
            << what << " " << k.origin;
        EXPECT_FALSE(r->has_header("Access-Control-Allow-Credentials")) << what;
        EXPECT_EQ(r->get_header_value("Vary"), "Origin") << what << ": caches must keep answers per page";
    };
    for (const Case& k : cases) {
        httplib::Headers from{{"Origin", k.origin}};
        check(c.Get("/v1/top", from), k, "GET /v1/top");
        // A refusal is readable by an allowed page, so it can tell why.
        check(c.Post("/v1/post", from, "{}", "application/json"), k, "a refused post");
        // What a browser sends ahead of a post from another origin, since the Authorization header
        // and the JSON content type both call for a preflight.
        httplib::Headers pre{{"Origin", k.origin},
                             {"Access-Control-Request-Method", "POST"},
                             {"Access-Control-Request-Headers", "authorization,content-type"}};
        auto r = c.Options("/v1/post", pre);
        check(r, k, "preflight");
        EXPECT_EQ(r->status, k.allowed ? 204 : 403) << k.origin;
        if (k.allowed) {
            EXPECT_NE(r->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
            EXPECT_NE(r->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
        }
    }
    // An allowed page's post goes through as any other.
    auto r = c.Post("/v1/post", {{"Origin", "https://fizzaro.example"}, {"Authorization", "Bearer " + who.token}},
                    post_body(who, std::string(32, 'c'), 0, taps(2), 30, 2, true).dump(), "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 202) << r->body;
    // The only player on this board, so a verified score is rank 1.
    EXPECT_EQ(settled_rank(c, who.player)["rank"], 1);

    // With no origins set, no page elsewhere gets an answer it can read.
    Service closed(sqlite_db(), {});
    auto d = closed.client();
    auto top = d.Get("/v1/top", {{"Origin", "http://127.0.0.1:8080"}});
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->has_header("Access-Control-Allow-Origin"));
    // With an empty list even a loopback page fails the preflight, so being local earns nothing by
    // itself.
    auto pre = d.Options("/v1/post", {{"Origin", "http://127.0.0.1:8080"}, {"Access-Control-Request-Method", "POST"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 403);
}

TEST(Api, OriginListsAreChecked) {
    // `out` is compared only where `ok` is true; a refused list must leave an error text instead.
    // An empty list is valid and allows nobody, and an empty entry between two commas is passed
    // over. Paths, even a lone slash, are refused.
    struct Case {
        std::string list;
        bool ok;
        std::vector<std::string> out;
    } cases[] = {
        {"", true, {}},
        {"http://127.0.0.1:*,http://localhost:*", true, {"http://127.0.0.1:*", "http://localhost:*"}},
        {"https://fizzaro.example,,https://play.example:8443",
         true,
         {"https://fizzaro.example", "https://play.example:8443"}},
        {"http://[::1]:*", true, {"http://[::1]:*"}},
        {"*", false, {}},
        {"fizzaro.example", false, {}},
        {"ftp://fizzaro.example", false, {}},
        {"https://fizzaro.example/", false, {}},
        {"https://fizzaro.example/game", false, {}},
        {"https://fizzaro.example:http", false, {}},
        {"https://*.example", false, {}},
        {"https://", false, {}},
        {"http://a:b:80", false, {}},
    };
    for (const Case& k : cases) {
        // Fresh for every case, so origins or an error from one list cannot pass for the result of
        // the next.
        std::vector<std::string> out;
        std::string error;
        EXPECT_EQ(lb::parse_origins(k.list, out, error), k.ok) << k.list;
        if (k.ok)
            EXPECT_EQ(out, k.out) << k.list;
        else
            EXPECT_FALSE(error.empty()) << k.list;
    }
}

// The program's default answers the game's page as scripts/web serves it, on any loopback port.
TEST(Api, TheServiceAnswersTheGamesOwnPageByDefault) {
    // Runs the real program with no origins given, so its own defaults are what is tested. It
    // needs no workers because the test only sends preflights and one board read.
    lbtest::Spawned svc = lbtest::spawn({LB_TEST_SERVICE, "0", "--quiet", "--workers", "0"},
                                        {"FIZZARO_LEADERBOARD_DB=sqlite:" + lbtest::temp_dir()});
    // Stops here when the program did not start, showing the first line it printed.
    ASSERT_GT(svc.port, 0) << svc.first_line;
    httplib::Client c("127.0.0.1", svc.port);
    // The service's port plus one is certainly not its own, so the first origin is a true
    // cross-origin page on a port nobody configured. The second checks the host name form as well.
    for (std::string origin :
         {"http://127.0.0.1:" + std::to_string(svc.port + 1), std::string("http://localhost:8000")}) {
        auto r = c.Options("/v1/signin", {{"Origin", origin}, {"Access-Control-Request-Method", "POST"}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 204) << origin;
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), origin);
    }
    auto other = c.Get("/v1/top", {{"Origin", "https://elsewhere.example"}});
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
    lbtest::stop(svc, SIGTERM);
}

}  // namespace
