// The game and the leaderboard service together, on the loopback: headless sessions posting with
// --leaderboard reach the board with the scores they earned, verified by the service's replay, and
// a player's next session goes on from the save the last one ended in; a session that used the
// developer console is kept off the board; a forged post, a score its input cannot reach, is never
// ranked.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "fizzaro_settings.h"
#include "platform/services/net_leaderboard.h"
#include "runner/verify.h"
#include "scratch.h"

using nlohmann::json;

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::size_t take(char* data, std::size_t size, std::size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// One request to the service: the status and the body (a POST when `body` is given).
std::pair<long, std::string> request(const std::string& url, const std::string* body = nullptr,
                                     const std::string& token = "") {
    CURL* c = curl_easy_init();
    std::string out;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    const std::string auth = "Authorization: Bearer " + token;
    if (!token.empty()) headers = curl_slist_append(headers, auth.c_str());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, take);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &out);
    if (body) curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->c_str());
    long status = 0;
    if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(c);
    return {status, out};
}

// The service on a free port with a fresh SQLite database, for the whole suite.
class Service {
  public:
    Service() : dir_(scratch::folder("fz_lb_service")) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            const std::string db = "sqlite:" + (dir_ / "db").string();
            ::execl(FIZZARO_LEADERBOARD_SERVICE, FIZZARO_LEADERBOARD_SERVICE, "0", "--db", db.c_str(), "--quiet",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::FILE* f = ::fdopen(out[0], "r");
        char line[256];
        while (f && std::fgets(line, sizeof line, f)) {
            const std::string l = line;
            const auto at = l.find("http://127.0.0.1:");
            if (l.rfind("leaderboard on ", 0) == 0 && at != std::string::npos) {
                url_ = l.substr(at, l.find_last_not_of("/\n") + 1 - at);
                break;
            }
        }
        out_ = f;
    }
    ~Service() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) std::fclose(out_);
    }
    const std::string& url() const { return url_; }

  private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
    std::string url_;
};

// A player of their own data folder, playing headless sessions (12 frames a second) that post.
struct Player {
    std::filesystem::path dir;
    json dump;

    int play(const std::string& url, const std::string& script, int frames, std::uint64_t seed) {
        std::ofstream(dir / "script.txt") << script;
        const std::string cmd = std::string("'") + FIZZARO_RUNNER + "' --headless --fps 12 --seed " +
                                std::to_string(seed) + " --frames " + std::to_string(frames) + " --data-dir '" +
                                (dir / "data").string() + "' --input '" + (dir / "script.txt").string() +
                                "' --dump-state '" + (dir / "dump.json").string() + "' --leaderboard " + url + " 2> '" +
                                (dir / "stderr").string() + "'";
        const int status = std::system(cmd.c_str());
        dump = json::parse(slurp(dir / "dump.json"), nullptr, false);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const { return slurp(dir / "stderr"); }
    json token() const { return json::parse(slurp(dir / "data" / NetLeaderboard::kTokenFile), nullptr, false); }
};

// The player's rank once the service has checked their latest session.
json settled_rank(const std::string& url, const std::string& player) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    json r;
    while (std::chrono::steady_clock::now() < until) {
        r = json::parse(request(url + "/v1/rank?player=" + player).second, nullptr, false);
        if (r.is_object() && r.value("status", "") != "queued" && r.value("status", "") != "none") return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return r;
}

// Taps through the warning at 80 (the game opens at 100), a frenzy of taps until `last`, and
// Backspace on the idle main screen at 300, which saves and ends the session.
std::string tapping(int every, int last) {
    std::string s = "80 tap 0 300 500\n";
    for (int f = 102; f <= last; f += every)
        s += std::to_string(f) + " tap 0 " + std::to_string(200 + f % 200) + " 400\n";
    return s + "300 key Backspace\n";
}

class LeaderboardService : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { service_ = new Service; }
    static void TearDownTestSuite() { delete service_; }
    static Service* service_;
    Player player(const std::string& name) { return Player{scratch::folder("fz_lb_player_" + name), {}}; }
};
Service* LeaderboardService::service_ = nullptr;

TEST_F(LeaderboardService, HonestSessionsAreRankedWithTheirScoresAndAConsoleOrAForgeryIsNot) {
    const std::string url = service_->url();
    ASSERT_FALSE(url.empty()) << "the service did not start";

    // An honest player, over two sessions: the second goes on from the first one's save.
    Player honest = player("honest");
    ASSERT_EQ(honest.play(url, tapping(2, 170), 1000, 3), 0) << honest.err();
    ASSERT_EQ(honest.dump["frame"], 301) << "Backspace ended it";
    const std::int64_t first = honest.dump["rizadozeza"];
    ASSERT_GT(first, 20);
    const json token = honest.token();
    json rank = settled_rank(url, token["player"]);
    EXPECT_EQ(rank["status"], "verified") << rank.dump();
    EXPECT_EQ(rank["score"], first) << rank.dump();
    EXPECT_EQ(rank["verified"], true);
    EXPECT_EQ(rank["rank"], 1);

    ASSERT_EQ(honest.play(url, tapping(3, 200), 1000, 4), 0) << honest.err();
    const std::int64_t second = honest.dump["rizadozeza"];
    ASSERT_GT(second, first);
    rank = settled_rank(url, token["player"]);
    EXPECT_EQ(rank["status"], "verified") << rank.dump();
    EXPECT_EQ(rank["score"], second) << "the second session began where the first ended: " << rank.dump();

    // The developer console: loom sets the currency to 5000; kept, never ranked.
    Player cheat = player("console");
    const std::string console = "80 tap 0 300 500\n102 tap 0 300 400\n150 key Control\n150 answer " +
                                std::string(settings::access_code) + "\n150 answer loom\n150 answer 5000\n" +
                                "300 key Backspace\n";
    ASSERT_EQ(cheat.play(url, console, 1000, 5), 0) << cheat.err();
    ASSERT_EQ(cheat.dump["rizadozeza"], 5000);
    rank = settled_rank(url, cheat.token()["player"]);
    EXPECT_EQ(rank["status"], "console") << rank.dump();
    EXPECT_EQ(rank["rank"], nullptr) << rank.dump();
    EXPECT_EQ(rank["verified"], false) << rank.dump();

    // A forged post: a real session's input with a score it cannot reach.
    const std::string signin = R"({"name": "FORGER"})";
    const json who = json::parse(request(url + "/v1/signin", &signin).second, nullptr, false);
    ASSERT_TRUE(who.contains("token")) << who.dump();
    const std::string forged = json{
        {"player", who["player"]},
        {"build", fz::build_id()},
        {"session", std::string(32, 'f')},
        {"seq", 0},
        {"seed", 3},
        {"start_save", ""},
        {"input", tapping(2, 170)},
        {"frames", 301},
        {"score", 999999},
        {"final", true}}.dump();
    const auto [status, body] = request(url + "/v1/post", &forged, who["token"]);
    EXPECT_EQ(status, 202) << body << ": taken in, to be checked";
    rank = settled_rank(url, who["player"]);
    EXPECT_EQ(rank["status"], "differs") << rank.dump();
    EXPECT_EQ(rank["rank"], nullptr) << rank.dump();

    // The board: the honest player's best, verified, and neither of the others.
    const json top = json::parse(request(url + "/v1/top?n=100").second, nullptr, false);
    ASSERT_TRUE(top.is_array()) << top.dump();
    ASSERT_EQ(top.size(), 1u) << top.dump();
    EXPECT_EQ(top[0]["score"], second);
    EXPECT_EQ(top[0]["verified"], true);
}

}  // namespace
