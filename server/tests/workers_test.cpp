// Verification spread over worker processes (`--worker`) on one database, the service itself
// verifying nothing: every session is settled, each job by exactly one claim, by more than one
// process.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "crypto.h"
#include "support.h"

using lbtest::Backend;
using nlohmann::json;

namespace {

// Runs one service and three worker processes on a fresh database, for each backend in turn. The
// test posts 24 sessions over HTTP, polls each player's rank until it leaves the queue, then opens
// the same database directly to inspect the jobs table. The processes are stopped last, because
// the workers have to be running while the queue drains.
class WorkerProcesses : public ::testing::TestWithParam<Backend> {};

TEST_P(WorkerProcesses, ShareTheQueueAndNeverTakeAJobTwice) {
    std::string why;
    auto db = lbtest::fresh_database(GetParam(), why);
    if (!db) GTEST_SKIP() << why;
    const std::vector<std::string> env = {"FIZZARO_LEADERBOARD_DB=" + *db};
    lbtest::Spawned svc = lbtest::spawn(
        {LB_TEST_SERVICE, "0", "--quiet", "--workers", "0", "--rate-signin", "1000:1000", "--rate-post", "1000:1000"},
        env);
    ASSERT_GT(svc.port, 0) << svc.first_line;
    std::vector<lbtest::Spawned> workers;
    // spawn returns after the first output line, so each worker has announced itself before any
    // session is posted.
    for (int i = 0; i < 3; ++i) {
        workers.push_back(lbtest::spawn({LB_TEST_SERVICE, "--worker", "--workers", "2"}, env));
        ASSERT_EQ(workers.back().first_line.rfind("leaderboard worker on", 0), 0u) << workers.back().first_line;
    }

    httplib::Client c("127.0.0.1", svc.port);
    struct Sent {
        std::string player;
        bool honest;
    };
    std::vector<Sent> sent;
    for (int i = 0; i < 24; ++i) {
        auto r = c.Post("/v1/signin", "{}", "application/json");
        ASSERT_TRUE(r && r->status == 200);
        json who = json::parse(r->body);
        const std::string player = who["player"], session = lb::random_hex(16);
        // Sessions 0, 4, 8 and so on to 20 cheat, which makes 6 of the 24.
        const bool honest = i % 4 != 0;
        // Each post adds one tap at frame 10 * k, inside its 10 * k + 5 frames, so the honest
        // running score is 1, 2, 3. A cheat claims 50 each time, which the replay cannot match.
        // Only the first post brings a start save.
        for (int k = 0; k < 3; ++k) {
            json body{{"player", player},
                      {"build", "test-build"},
                      {"session", session},
                      {"seq", k},
                      {"seed", 1},
                      {"input", std::to_string(10 * k) + " tap 0 300 500\n"},
                      {"frames", 10 * k + 5},
                      {"score", honest ? k + 1 : 50},
                      {"final", k == 2}};
            if (k == 0) body["start_save"] = "";
            auto p = c.Post("/v1/post", {{"Authorization", "Bearer " + who["token"].get<std::string>()}}, body.dump(),
                            "application/json");
            ASSERT_TRUE(p && p->status == 202) << (p ? p->body : "no answer");
        }
        sent.push_back({player, honest});
    }
    for (const Sent& s : sent) {
        json r;
        // Waits at most 30 seconds for each player, 1200 polls 25 ms apart; after that the checks
        // below fail on "queued".
        for (int i = 0; i < 1200; ++i) {
            r = json::parse(c.Get(("/v1/rank?player=" + s.player).c_str())->body);
            if (r["status"] != "queued") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        EXPECT_EQ(r["status"], s.honest ? "verified" : "differs") << s.player;
        // A cheating session leaves its player at 0: the replayed taps are not credited in place
        // of the false claim.
        EXPECT_EQ(r["score"], s.honest ? 3 : 0) << s.player;
    }
    lb::Store store(lb::open_db(*db), lb::Limits{});
    // A job made moot by a later one of its session may still be finishing.
    for (int i = 0; i < 400 && store.pending_jobs() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_EQ(store.pending_jobs(), 0);
    // The query counts the exceptions, so 0 means that each job was claimed exactly once, neither
    // skipped nor retried.
    EXPECT_EQ(store.db().run("SELECT COUNT(*) FROM jobs WHERE attempts <> 1").num(0, 0), 0) << "a job claimed twice";
    lb::Rows by = store.db().run("SELECT COUNT(DISTINCT worker) FROM jobs");
    EXPECT_GE(by.num(0, 0), 2) << "one worker did everything";
    // stop returns the raw wait status, which is 0 only for a normal exit with code 0; death by
    // the signal itself would fail here.
    for (auto& w : workers) EXPECT_EQ(lbtest::stop(w, SIGTERM), 0) << "a worker stops cleanly";
    EXPECT_EQ(lbtest::stop(svc, SIGTERM), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, WorkerProcesses, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(lbtest::backend_name(info.param)); });

}  // namespace
