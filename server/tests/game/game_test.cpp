// The service with the game's own replay, end to end: sessions the game really played headless and
// recorded are posted over HTTP to fizzaro-leaderboard. A tapping session ranks with the score it
// earned, the next session goes on from the save the first one ended in, a session that used the
// console's loom is kept off the board, and a score the input cannot reach is refused.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "fizzaro_settings.h"
#include "runner/verify.h"
#include "support.h"

using nlohmann::json;
namespace fs = std::filesystem;

// Plays three sessions with the game's runner, starts the service on a new SQLite database, and
// posts the recordings for three players. play turns a script into a Played, and post builds its
// request from that, so the claims are the runner's own figures unless the caller passes another
// score. Replays are checked some time after the 202, so settled_rank polls until the answer is no
// longer "queued". POSIX leaves environ for the program to declare; here it hands this process's
// environment to the spawned service.
extern char** environ;

namespace {

// A file that cannot be opened gives an empty string, which is how a run that left no save shows
// up in Played::saved.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One finished run: the save it began from, what was recorded, and the save it left. frames and
// score stay 0 when the state dump cannot be parsed, so the score checks in the test fail instead
// of the parser throwing.
struct Played {
    std::string start_save, recording, saved;
    std::uint64_t seed = 0;
    std::int64_t frames = 0, score = 0;
};

// Runs the game headless from `start_save` with `script`, recording it.
Played play(const std::string& script, std::uint64_t seed, const std::string& start_save = "") {
    const fs::path dir = lbtest::temp_dir();
    fs::create_directories(dir / "data");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the runner starts. An empty start save writes no file at all.
    if (!start_save.empty()) std::ofstream(dir / "data/YOLO", std::ios::binary) << start_save;
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("'") + FIZZARO_RUNNER + "' --headless --seed " + std::to_string(seed) +
                            " --frames 2000 --data-dir '" + (dir / "data").string() + "' --input '" +
                            (dir / "script.txt").string() + "' --record '" + (dir / "rec.txt").string() +
                            "' --dump-state '" + (dir / "dump.json").string() + "' 2> '" + (dir / "stderr").string() +
                            "'";
    // std::system returns a wait status, not an exit code, so it has to be taken apart with the
    // WIFEXITED and WEXITSTATUS macros.
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "stderr");
    json state = json::parse(slurp(dir / "dump.json"), nullptr, false);
    // The save file is read again after the run, so it now holds the end save, which a following
    // session can start from.
    Played p{start_save, slurp(dir / "rec.txt"), slurp(dir / "data/YOLO"), seed, 0, 0};
    if (state.is_object()) {
        p.frames = state["frame"].get<std::int64_t>();
        p.score = state["rizadozeza"].get<std::int64_t>();
    }
    return p;
}

// Through the warning, a run of frenzy taps, then Backspace on the idle main screen saves and quits.
std::string tapping(int every) {
    std::string s = "400 tap 0 300 500\n";
    // Taps fall on frames 460 to 1300: every = 7 gives 121 of them, every = 5 gives 169, which is
    // how the second session earns more. The remainders keep x within 150 to 449 and y within 300
    // to 699 while moving the point from tap to tap.
    for (int f = 460, i = 0; f <= 1300; f += every, ++i)
        s += std::to_string(f) + " tap 0 " + std::to_string(150 + (i * 37) % 300) + " " +
             std::to_string(300 + (i * 53) % 400) + "\n";
    return s + "1600 key Backspace\n";
}

// Owns one service process: the constructor waits for the line that names its port, the destructor
// stops and reaps it. A port of 0 means it did not start.
class Service {
  public:
    explicit Service(const std::string& db) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> args = {FIZZARO_LEADERBOARD, "0", "--quiet", "--db", db};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change or go away before the
        // spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        if (posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        // The parent gives up its copy of the write end; otherwise a service that died early would
        // never show as end of file, and the read loop would sit out its 30-second poll.
        close(out[1]);
        std::string line;
        char c;
        pollfd p{out[0], POLLIN, 0};
        while (pid_ > 0 && poll(&p, 1, 30000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        auto at = line.find("127.0.0.1:");
        // The text searched for is 10 characters long, so at + 10 is the first digit of the port.
        if (at != std::string::npos) port = std::stoi(line.substr(at + 10));
    }
    ~Service() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    int port = 0;

  private:
    pid_t pid_ = -1;
};

struct Player {
    std::string id, token;
};

Player sign_in(httplib::Client& c, const std::string& name) {
    auto r = c.Post("/v1/signin", json{{"name", name}}.dump(), "application/json");
    if (!r || r->status != 200) return {};
    json j = json::parse(r->body);
    return {j["player"], j["token"]};
}

// Sends a whole session as one post, both seq 0 and final. The score is a separate argument so
// that a test can claim something other than what was played. Returns -1 when no answer came,
// which equals no HTTP status.
int post(httplib::Client& c, const Player& p, const std::string& session, const Played& s, std::int64_t score) {
    json body{{"player", p.id},       {"build", std::string(fz::build_id())},
              {"session", session},   {"seq", 0},
              {"seed", s.seed},       {"start_save", s.start_save},
              {"input", s.recording}, {"frames", s.frames},
              {"score", score},       {"final", true}};
    auto r = c.Post("/v1/post", {{"Authorization", "Bearer " + p.token}}, body.dump(), "application/json");
    return r ? r->status : -1;
}

// Sleeps at most 1200 times 50 ms, about a minute, and then returns the last answer even if it is
// still "queued", so the caller's check of the status fails rather than hangs.
json settled_rank(httplib::Client& c, const Player& p) {
    json j;
    for (int i = 0; i < 1200; ++i) {
        auto r = c.Get(("/v1/rank?player=" + p.id).c_str());
        if (r && r->status == 200) j = json::parse(r->body);
        if (j.is_object() && j["status"] != "queued") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return j;
}

TEST(LeaderboardWithTheGame, PlayedSessionsRankByTheirReplay) {
    const Played first = play(tapping(7), 7);
    ASSERT_GT(first.score, 100) << "the taps earned";
    ASSERT_FALSE(first.saved.empty()) << "the quit saved";
    const Played second = play(tapping(5), 11, first.saved);
    ASSERT_GT(second.score, first.score);
    std::string loom = "400 tap 0 300 500\n460 tap 0 300 500\n600 key Control\n600 answer " +
                       std::string(settings::access_code) + "\n600 answer loom\n600 answer 5000\n700 tap 0 300 500\n";
    const Played cheat = play(loom, 3);
    ASSERT_GT(cheat.score, 5000) << "loom set the currency";

    Service svc("sqlite:" + lbtest::temp_dir());
    ASSERT_GT(svc.port, 0) << "the service did not start";
    httplib::Client c("127.0.0.1", svc.port);
    c.set_read_timeout(30, 0);
    Player ann = sign_in(c, "ann"), bob = sign_in(c, "bob"), cy = sign_in(c, "cy");
    ASSERT_FALSE(ann.token.empty());

    ASSERT_EQ(post(c, ann, std::string(32, '1'), first, first.score), 202);
    EXPECT_EQ(settled_rank(c, ann)["status"], "verified");
    ASSERT_EQ(post(c, ann, std::string(32, '2'), second, second.score), 202);
    // The same recording as ann's first session, with a claim one point above what it reaches.
    ASSERT_EQ(post(c, bob, std::string(32, '3'), first, first.score + 1), 202);
    // cy claims exactly the score the runner reported, so the console use, not a wrong score, is
    // what keeps this session off the board.
    ASSERT_EQ(post(c, cy, std::string(32, '4'), cheat, cheat.score), 202);

    json a = settled_rank(c, ann), b = settled_rank(c, bob), k = settled_rank(c, cy);
    EXPECT_EQ(a["status"], "verified") << "the second session goes on from the first one's save";
    EXPECT_EQ(a["rank"], 1);
    EXPECT_EQ(a["score"], second.score);
    EXPECT_EQ(b["status"], "differs");
    EXPECT_EQ(b["rank"], nullptr);
    EXPECT_EQ(k["status"], "console");
    EXPECT_EQ(k["rank"], nullptr);
    auto top = c.Get("/v1/top?n=10");
    ASSERT_TRUE(top);
    // Comparing the whole array also proves that bob and cy are absent and that ann has one row,
    // not one per session.
    EXPECT_EQ(json::parse(top->body),
              json::array({json{{"name", "ann"}, {"score", second.score}, {"verified", true}}}));
}

}  // namespace
