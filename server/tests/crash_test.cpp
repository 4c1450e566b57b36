// The service killed with SIGKILL while clients post as fast as it answers, a few times over on
// one database: every post it acknowledged is still there afterwards, and the database still works.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <tuple>

#include "crypto.h"
#include "support.h"

using lbtest::Backend;
using nlohmann::json;

namespace {

// Starts the service on one database four times, and each time lets six client threads sign in and
// post until SIGKILL ends it 200 to 600 ms later. Posts answered 202 go into a list that outlives
// the rounds. After the last kill the test opens the database itself and looks for a row for each
// entry of that list, then starts the service once more, reads the board and stops it with
// SIGTERM. Each round's clients are joined before the next start, because they hold references to
// that round's flag and to the shared list.
lbtest::Spawned start_service(Backend b, const std::string& db) {
    std::vector<std::string> args = {LB_TEST_SERVICE, "0",           "--quiet",        "--workers",     "1",
                                     "--threads",     "8",           "--rate-address", "100000:100000", "--rate-signin",
                                     "100000:100000", "--rate-post", "100000:100000"};
    // PostgreSQL's setting goes through the environment, as a password would.
    if (b == Backend::Sqlite) {
        args.insert(args.end(), {"--db", db});
        return lbtest::spawn(args);
    }
    return lbtest::spawn(args, {"FIZZARO_LEADERBOARD_DB=" + db});
}

class CrashTest : public ::testing::TestWithParam<Backend> {};

TEST_P(CrashTest, AKillDuringWritesLosesNothingAcknowledged) {
    std::string why;
    auto db = lbtest::fresh_database(GetParam(), why);
    if (!db) GTEST_SKIP() << why;
    // The fixed seed repeats the same four delays from run to run, though where a kill falls among
    // the writes still varies.
    std::mt19937 rng(33);
    // (player, session, seq) of every post answered 202.
    std::vector<std::tuple<std::string, std::string, int>> acked;
    // Guards acked while clients run; after the joins the main thread reads the list without it.
    std::mutex mu;
    for (int round = 0; round < 4; ++round) {
        // From the second round on, the service has to start from whatever the previous kill left
        // on disk.
        lbtest::Spawned svc = start_service(GetParam(), *db);
        ASSERT_GT(svc.port, 0) << "the service did not start (round " << round << ")";
        std::atomic<bool> dead{false};
        std::vector<std::thread> clients;
        for (int t = 0; t < 6; ++t) {
            // The port is copied into the thread, so a client never reads svc while the main
            // thread passes it to stop.
            clients.emplace_back([&, port = svc.port] {
                httplib::Client c("127.0.0.1", port);
                c.set_read_timeout(5, 0);
                auto s = c.Post("/v1/signin", "{}", "application/json");
                if (!s || s->status != 200) return;
                json who = json::parse(s->body);
                const std::string player = who["player"], token = who["token"], session = lb::random_hex(16);
                httplib::Headers h{{"Authorization", "Bearer " + token}};
                for (int k = 0; !dead; ++k) {
                    // Post k adds one tap and claims totals for the whole session: for k = 3 the
                    // tap is at frame 30, with 35 frames and a score of 4.
                    json body{{"player", player},
                              {"build", "test-build"},
                              {"session", session},
                              {"seq", k},
                              {"seed", 1},
                              {"input", std::to_string(10 * k) + " tap 0 300 500\n"},
                              {"frames", 10 * k + 5},
                              {"score", k + 1},
                              {"final", false}};
                    if (k == 0) body["start_save"] = "";
                    auto r = c.Post("/v1/post", h, body.dump(), "application/json");
                    if (!r) return;  // the service is gone
                    if (r->status != 202) {
                        ADD_FAILURE() << "post refused: " << r->status << " " << r->body;
                        return;
                    }
                    // A post is recorded after its answer has arrived. One that was stored but
                    // whose answer the kill cut off is left out, and finding it in the database is
                    // no error.
                    std::lock_guard lock(mu);
                    acked.emplace_back(player, session, k);
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(200, 600)(rng)));
        int status = lbtest::stop(svc, SIGKILL);
        dead = true;
        for (auto& t : clients) t.join();
        EXPECT_TRUE(WIFSIGNALED(status)) << "the service ended before it was killed";
    }
    // With an empty list the count of missing posts would be 0 and the test would pass without
    // having checked anything.
    ASSERT_GT(acked.size(), 20u) << "too few posts to say anything";

    lb::Store store(lb::open_db(*db), lb::Limits{});
    std::size_t missing = 0;
    for (auto& [player, session, seq] : acked) {
        lb::Rows r = store.db().run("SELECT COUNT(*) FROM chunks WHERE player = ? AND session = ? AND seq = ?",
                                    {player, session, std::int64_t{seq}});
        // Anything but exactly one row counts as missing, so a post stored twice fails too.
        if (r.num(0, 0) != 1) ++missing;
    }
    EXPECT_EQ(missing, 0u) << "of " << acked.size() << " acknowledged posts";
    if (GetParam() == Backend::Sqlite) {
        EXPECT_EQ(store.db().run("PRAGMA integrity_check").str(0, 0), "ok");
    }
    // Started once more on the same database, it answers as before.
    lbtest::Spawned svc = start_service(GetParam(), *db);
    ASSERT_GT(svc.port, 0);
    httplib::Client c("127.0.0.1", svc.port);
    auto top = c.Get("/v1/top?n=100");
    EXPECT_TRUE(top && top->status == 200);
    int status = lbtest::stop(svc, SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "SIGTERM stops the service cleanly";
}

INSTANTIATE_TEST_SUITE_P(Backends, CrashTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(lbtest::backend_name(info.param)); });

}  // namespace
