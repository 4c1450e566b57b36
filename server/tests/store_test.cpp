// The store on SQLite and on PostgreSQL: the same cases on both, since they share their SQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "crypto.h"
#include "support.h"
#include "worker.h"

using lbtest::Backend;

namespace {

// Input lines for `n` taps from frame `from`, one every 10 frames.
std::string taps(int n, int from = 0) {
    std::string s;
    // For example, taps(2, 30) taps at frames 30 and 40.
    for (int i = 0; i < n; ++i) s += std::to_string(from + 10 * i) + " tap 0 300 500\n";
    return s;
}

// Gives each test a store on a fresh database of the backend under test. Tests build posts with
// post, hand them in with send, and either let drain check them with a real worker or call claim,
// prepare and finish themselves to choose the order and the times.
class StoreTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        std::string why;
        auto db = lbtest::fresh_database(GetParam(), why);
        // A skip in SetUp also skips the test body, so no test runs with store_ still null.
        if (!db) GTEST_SKIP() << why;
        setting_ = *db;
        store_ = open();
        store_->create_schema();
    }
    // Makes another store on the same database with the current limits_. Tests use it to apply
    // changed limits and to give each worker thread a store of its own.
    std::unique_ptr<lb::Store> open() { return std::make_unique<lb::Store>(lb::open_db(setting_), limits_); }

    // Builds a post that is well formed for its seq: seq 0 gets a start save, empty if none is
    // given, and later posts get none, whatever start says. frames and score are totals for the
    // session so far, not for this post.
    lb::Post post(const std::string& player, const std::string& session, std::int64_t seq, std::string input,
                  std::int64_t frames, std::int64_t score, bool final = false,
                  std::optional<std::string> start = std::nullopt) {
        lb::Post p;
        p.player = player;
        p.build = "test-build";
        p.session = session;
        p.seq = seq;
        p.seed = 7;
        if (seq == 0) p.start_save = start.value_or("");
        p.input = std::move(input);
        p.frames = frames;
        p.score = score;
        p.final = final;
        return p;
    }
    // The first post is stamped 1001 and each later one a step further, which stays below the
    // times of 5000 and up that tests pass to claim.
    lb::PostAnswer send(const lb::Post& p) { return store_->post(p, "test-build", ++now_); }
    // Runs one worker until the queue is empty.
    void drain() {
        lb::WorkerSettings ws;
        ws.name = "w1";
        ws.limits = limits_;
        lb::Worker w(*store_, tap_, ws);
        // A job put back to wait for another session comes due a moment later.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The loop asks for pending jobs rather than stopping when run_one finds nothing, since a
        // job that is waiting to come due is still pending. The deadline keeps a stuck queue from
        // hanging the test.
        while (store_->pending_jobs() > 0 && std::chrono::steady_clock::now() < until)
            if (!w.run_one()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A failed ASSERT here leaves drain but not the calling test, which goes on to its own
        // checks.
        ASSERT_EQ(store_->pending_jobs(), 0);
    }
    // Returns an empty string when the session does not exist, so a comparison with a state fails
    // instead of reading a missing row.
    std::string state_of(const std::string& player, const std::string& session) {
        lb::Rows r = store_->db().run("SELECT state FROM sessions WHERE player = ? AND session = ?", {player, session});
        return r.empty() ? "" : r.str(0, 0);
    }

    std::string setting_;
    lb::Limits limits_;
    std::unique_ptr<lb::Store> store_;
    lbtest::TapVerifier tap_;
    std::int64_t now_ = 1000;
};

TEST_P(StoreTest, SignInKeepsOnlyTheTokensHash) {
    lb::Player a = store_->sign_in("ann", 1), b = store_->sign_in("", 2);
    EXPECT_TRUE(lb::is_hex(a.token, 64));
    EXPECT_TRUE(store_->authenticate(a.id, a.token));
    // Changes the last digit to another valid hex digit, so the token keeps its form and is wrong
    // in one place only.
    std::string near = a.token;
    near.back() = near.back() == '0' ? '1' : '0';
    EXPECT_FALSE(store_->authenticate(a.id, near));
    EXPECT_FALSE(store_->authenticate(a.id, b.token));
    // A real token under an id that was never handed out.
    EXPECT_FALSE(store_->authenticate(std::string(32, 'a'), a.token));
    EXPECT_FALSE(store_->authenticate(a.id, ""));
    lb::Rows all = store_->db().run("SELECT id, name, token_hash, chain_hash FROM players");
    ASSERT_EQ(all.size(), 2u);
    for (std::size_t r = 0; r < all.size(); ++r)
        for (std::size_t c = 0; c < 4; ++c) {
            EXPECT_EQ(all.str(r, c).find(a.token), std::string::npos);
            EXPECT_EQ(all.str(r, c).find(b.token), std::string::npos);
        }
    EXPECT_EQ(store_->rank(b.id).status, "none");
}

TEST_P(StoreTest, PostsFollowTheirSessionsOrder) {
    const std::string p = store_->sign_in("ann", 1).id, s = lb::random_hex(16);
    // These three helpers each take a post that would otherwise fit its place and spoil one field,
    // so the refusal can be put down to that field.
    auto other_build = [&] {
        auto x = post(p, s, 1, taps(1), 100, 2);
        x.build = "other";
        return x;
    };
    auto with_save = [&] {
        auto x = post(p, s, 1, taps(1), 100, 2);
        x.start_save = "";
        return x;
    };
    auto no_save = [&] {
        auto x = post(p, s, 0, taps(1), 50, 1);
        x.start_save.reset();
        return x;
    };
    // The posts go to one session in this order, and each expected answer depends on what the
    // earlier ones left behind: seq 1 is refused at first and accepted once seq 0 is in.
    struct Case {
        const char* what;
        lb::Post post;
        int http;
        const char* status;
    } cases[] = {
        {"seq 1 before seq 0", post(p, s, 1, taps(1), 50, 1), 409, ""},
        {"seq 0 without its start save", no_save(), 400, ""},
        {"seq 0", post(p, s, 0, taps(1), 50, 1), 202, "queued"},
        {"seq 0 sent again (its answer was lost)", post(p, s, 0, taps(1), 50, 1), 202, "queued"},
        {"seq 0 again with other input", post(p, s, 0, taps(2), 50, 2), 409, ""},
        {"a start save after seq 0", with_save(), 400, ""},
        {"another build mid-session", other_build(), 400, ""},
        {"seq 2 skipping seq 1", post(p, s, 2, taps(1), 100, 2), 409, ""},
        {"seq 1, final", post(p, s, 1, taps(1, 50), 100, 2, true), 202, "queued"},
        {"seq 2 after the final post", post(p, s, 2, taps(1), 150, 3), 409, ""},
    };
    for (const Case& c : cases) {
        lb::PostAnswer a = send(c.post);
        EXPECT_EQ(a.http, c.http) << c.what << ": " << a.error;
        if (c.http == 202) {
            EXPECT_EQ(a.status, c.status) << c.what;
        } else {
            EXPECT_FALSE(a.error.empty()) << c.what;
        }
    }
    // Three of the ten posts are answered 202, but one of them repeats seq 0 and adds neither a
    // chunk nor a job. That leaves two of each.
    EXPECT_EQ(store_->db().run("SELECT COUNT(*) FROM chunks").num(0, 0), 2);
    EXPECT_EQ(store_->pending_jobs(), 2);
    drain();
    EXPECT_EQ(store_->top(10).at(0).score, 2);
}

TEST_P(StoreTest, TheBoardRanksOnlyWhatTheReplayReaches) {
    struct Chunk {
        std::string input;
        std::int64_t frames, score;
    };
    // Scores are running totals: honest claims 5, then 5 + 3 = 8, then 8 + 4 = 12. In "tap after
    // the claimed frame" the taps are at 0, 10, 20 and 30 but 25 frames are claimed, so the last
    // tap falls outside and the replay reaches 3, not 4. An empty ranked means the player must not
    // be on the board.
    struct Case {
        const char* name;
        std::vector<Chunk> chunks;
        std::optional<std::int64_t> ranked;
        const char* status;
    } cases[] = {
        {"honest", {{taps(5), 60, 5}, {taps(3, 60), 100, 8}, {taps(4, 100), 150, 12}}, 12, "verified"},
        {"idle at the end", {{taps(6), 70, 6}, {"", 80, 6}}, 6, "verified"},
        {"forger", {{taps(2), 30, 100}}, std::nullopt, "differs"},
        {"late forger", {{taps(3), 40, 3}, {taps(1, 40), 60, 50}}, std::nullopt, "differs"},
        {"tap after the claimed frame", {{taps(4), 25, 4}}, std::nullopt, "differs"},
        {"console", {{taps(9), 100, 9}, {"100 answer loom\n" + taps(2, 110), 140, 1000}}, std::nullopt, "console"},
    };
    std::map<std::string, std::string> ids;
    for (const Case& c : cases) {
        std::string player = store_->sign_in(c.name, 1).id, session = lb::random_hex(16);
        ids[c.name] = player;
        for (std::size_t i = 0; i < c.chunks.size(); ++i) {
            const Chunk& k = c.chunks[i];
            // The last chunk of a player is the final post, and scores and frames are passed on
            // exactly as claimed.
            auto a = send(post(player, session, static_cast<std::int64_t>(i), k.input, k.frames, k.score,
                               i + 1 == c.chunks.size()));
            ASSERT_EQ(a.http, 202) << c.name << ": " << a.error;
        }
        // Half the players are checked post by post, the others all at once.
        if (ids.size() % 2) drain();
    }
    // The drain in the loop runs after the first, third and fifth player and empties the whole
    // queue each time, so what is left for this one is the sixth player, "console".
    drain();
    std::vector<lb::BoardRow> board = store_->top(100);
    for (const Case& c : cases) {
        lb::RankAnswer r = store_->rank(ids[c.name]);
        EXPECT_EQ(r.status, c.status) << c.name;
        auto row = std::find_if(board.begin(), board.end(), [&](const lb::BoardRow& b) { return b.name == c.name; });
        if (c.ranked) {
            // Has to be an ASSERT: the next lines read through row, which must not be the end
            // iterator.
            ASSERT_NE(row, board.end()) << c.name;
            EXPECT_EQ(row->score, *c.ranked) << c.name;
            EXPECT_TRUE(row->verified);
            EXPECT_EQ(r.score, *c.ranked) << c.name;
            EXPECT_TRUE(r.rank.has_value()) << c.name;
        } else {
            EXPECT_EQ(row, board.end()) << c.name << " is on the board";
            EXPECT_FALSE(r.rank.has_value()) << c.name;
            EXPECT_FALSE(r.verified) << c.name;
        }
    }
    // Of six players, two remain: honest with 12 and "idle at the end" with 6. The chunks counted
    // below are 3 + 2 + 1 + 2 + 1 + 2 = 11, refused players included.
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].name, "honest");
    EXPECT_EQ(store_->rank(ids["honest"]).rank, 1);
    EXPECT_EQ(store_->rank(ids["idle at the end"]).rank, 2);
    // Nothing refused is lost: every post of every player is still there.
    EXPECT_EQ(store_->db().run("SELECT COUNT(*) FROM chunks").num(0, 0), 11);
}

TEST_P(StoreTest, ASessionMustStartWhereThePlayersLastVerifiedSessionEnded) {
    // Posts a one-post session of n taps from the given save and returns its id. The claim is what
    // the replay should reach, so any refusal comes from the start save and not from the score.
    auto session = [&](const std::string& player, const std::string& start, int n, bool final = true) {
        std::string s = lb::random_hex(16);
        // The number follows the five characters of "save:", so "save:40" with n = 1 claims 41. An
        // empty save counts from 0.
        std::int64_t base = start.empty() ? 0 : std::stoll(start.substr(5));
        EXPECT_EQ(send(post(player, s, 0, taps(n), 10 * n + 1, base + n, final, start)).http, 202);
        return s;
    };
    // Played on: the second session goes on from the first one's end.
    std::string ann = store_->sign_in("ann", 1).id;
    std::string a1 = session(ann, "", 5);
    drain();
    std::string a2 = session(ann, "save:5", 3);
    drain();
    EXPECT_EQ(state_of(ann, a2), "open");
    // The score carries on through the save: 5 from the first session plus 3 from the second.
    EXPECT_EQ(store_->top(1).at(0).score, 8);

    // A save from elsewhere (an edited file, another player's) is kept but not ranked.
    std::string bob = store_->sign_in("bob", 1).id;
    session(bob, "", 2);
    drain();
    // The replay itself would reach the claimed 901, but bob's last verified session ended in
    // save:2, so this start does not fit.
    std::string b2 = session(bob, "save:900", 1);
    drain();
    EXPECT_EQ(state_of(bob, b2), "chain");
    // The rank keeps the score of the last session that fitted, while the status reports the
    // newest one.
    EXPECT_EQ(store_->rank(bob).score, 2);
    EXPECT_EQ(store_->rank(bob).status, "chain");

    // A new player starts from the empty save.
    std::string cy = store_->sign_in("cy", 1).id;
    std::string c1 = session(cy, "save:40", 1);
    drain();
    EXPECT_EQ(state_of(cy, c1), "chain");

    // Both sessions posted before any was checked: the second waits for the first.
    std::string dee = store_->sign_in("dee", 1).id;
    std::string d1 = lb::random_hex(16);
    ASSERT_EQ(send(post(dee, d1, 0, taps(2), 25, 2, false, "")).http, 202);
    // save:4 is where d1 will end, but at this point d1 has one post of two taps and is not final.
    // The final post comes after this session, so d2's job may be looked at before d1 is settled
    // and must wait instead of being marked "chain".
    std::string d2 = session(dee, "save:4", 6);
    ASSERT_EQ(send(post(dee, d1, 1, taps(2, 30), 60, 4, true)).http, 202);
    drain();
    EXPECT_EQ(state_of(dee, d1), "open");
    EXPECT_EQ(state_of(dee, d2), "open");
    // d1 ends at 4, and d2 adds 6.
    EXPECT_EQ(store_->rank(dee).score, 10);

    // Two sessions from the same save (two phones): only the first to finish goes on the chain.
    std::string eve = store_->sign_in("eve", 1).id;
    session(eve, "", 1);
    drain();
    std::string e2 = session(eve, "save:1", 4);
    drain();
    // e2 has already moved the end of eve's chain to save:5, so save:1 no longer fits. Had e3 been
    // accepted, the score would be 8 and not 5.
    std::string e3 = session(eve, "save:1", 7);
    drain();
    EXPECT_EQ(state_of(eve, e2), "open");
    EXPECT_EQ(state_of(eve, e3), "chain");
    EXPECT_EQ(store_->rank(eve).score, 5);
}

TEST_P(StoreTest, BuildsWithoutReplayCodeAndOverlongSessionsAreKeptButNotChecked) {
    std::string p = store_->sign_in("ann", 1).id, s = lb::random_hex(16);
    auto x = post(p, s, 0, taps(3), 40, 3);
    // send names "test-build" as the build the service can replay, so this one is stored without a
    // job.
    x.build = "phone-1.0";
    EXPECT_EQ(send(x).status, "unknown_build");
    x.seq = 1;
    x.start_save.reset();
    EXPECT_EQ(send(x).status, "unknown_build");
    EXPECT_EQ(store_->pending_jobs(), 0);
    EXPECT_EQ(store_->rank(p).status, "unknown_build");

    // The limit is changed before a new store is opened, so that the store is made with it.
    limits_.max_input_bytes = 200;
    store_ = open();
    std::string q = store_->sign_in("bob", 1).id, t = lb::random_hex(16);
    // These five lines are 84 bytes, within the limit of 200. The next post's 356 bytes take the
    // session past it.
    EXPECT_EQ(send(post(q, t, 0, taps(5), 60, 5)).status, "queued");
    EXPECT_EQ(send(post(q, t, 1, taps(20, 60), 300, 25)).status, "too_long");
    // This post is 18 bytes, far below the limit by itself; it is refused a check because the
    // session as a whole is already too long.
    EXPECT_EQ(send(post(q, t, 2, taps(1, 300), 320, 26)).status, "too_long");
    drain();
    // The first post was queued while the session was still short enough, yet its five taps must
    // not put bob on the board.
    EXPECT_TRUE(store_->top(10).empty());
    // Two posts from ann and three from bob, all kept.
    EXPECT_EQ(store_->db().run("SELECT COUNT(*) FROM chunks").num(0, 0), 5);
}

TEST_P(StoreTest, TwoWorkersNeverTakeTheSameJob) {
    constexpr int kJobs = 120;
    // 30 players with four posts each make the 120 jobs. The claimed scores do not matter, because
    // nothing is replayed here.
    for (int i = 0; i < kJobs / 4; ++i) {
        std::string p = store_->sign_in("p", 1).id, s = lb::random_hex(16);
        for (int k = 0; k < 4; ++k) ASSERT_EQ(send(post(p, s, k, taps(1), 10 + k, 1)).http, 202);
    }
    std::mutex mu;
    // A multiset keeps repeated ids, so a job taken twice shows up as a difference from the set
    // built below.
    std::multiset<std::string> taken;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            // Each thread has its own store, so the claims compete in the database and not inside
            // one object.
            auto mine = open();
            std::string name = "w" + std::to_string(w);
            // Jobs are never finished, and with all claims at time 5000 no 60000 ms lease can run
            // out. An empty claim therefore means that no job is left to take.
            while (auto job = mine->claim(name, "test-build", 5000, 60000)) {
                // The lock covers the insert alone, so the claims themselves run side by side.
                std::lock_guard lock(mu);
                taken.insert(job->id);
            }
        });
    }
    for (auto& t : workers) t.join();
    EXPECT_EQ(taken.size(), static_cast<std::size_t>(kJobs));
    std::set<std::string> distinct(taken.begin(), taken.end());
    EXPECT_EQ(distinct.size(), taken.size()) << "a job was taken twice";
    EXPECT_EQ(store_->db().run("SELECT COUNT(*) FROM jobs WHERE state = 'running'").num(0, 0), kJobs);
}

TEST_P(StoreTest, AJobWhoseWorkerWentSilentIsTakenAgainAndItsLateVerdictIgnored) {
    std::string p = store_->sign_in("ann", 1).id, s = lb::random_hex(16);
    ASSERT_EQ(send(post(p, s, 0, taps(3), 40, 3, true)).http, 202);
    // The lease runs from 10000 to 11000: the claim at 10500 comes too early, the one at 11500 may
    // take the job over.
    auto first = store_->claim("old", "test-build", 10000, 1000);
    ASSERT_TRUE(first);
    EXPECT_FALSE(store_->claim("new", "test-build", 10500, 1000)) << "taken while its lease runs";
    // At 20000 the lease has long run out, so the build is the one thing that can stop this claim.
    EXPECT_FALSE(store_->claim("new", "other-build", 20000, 1000)) << "taken by a worker of another build";
    auto again = store_->claim("new", "test-build", 11500, 1000);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, first->id);
    // The old worker wakes up with a verdict the replay would never give: it must not count.
    store_->finish(*first, "old", lb::Verdict{lb::Outcome::Differs, 0, "", "stale"}, 11600);
    // The step is still Run, which shows that the late verdict from "old" did not settle the job
    // now held by "new".
    lb::Work w = store_->prepare(*again, "new", 11700);
    ASSERT_EQ(w.step, lb::Work::Step::Run);
    store_->finish(*again, "new", tap_.verify(w.claim, limits_), 11800);
    EXPECT_EQ(store_->rank(p).rank, 1);
    EXPECT_EQ(store_->rank(p).status, "verified");

    // A replay that stops every worker that takes it is given up after a few tries.
    std::string q = store_->sign_in("bob", 1).id, t = lb::random_hex(16);
    ASSERT_EQ(send(post(q, t, 0, taps(3), 40, 3, true)).http, 202);
    std::int64_t at = 20000;
    // Claims at 20000, 22000 and 24000 each find the previous lease of 1000 run out and take the
    // job again without finishing it.
    for (int i = 0; i < 3; ++i, at += 2000) EXPECT_TRUE(store_->claim("w", "test-build", at, 1000));
    // The fourth try, at 26000, gets nothing, and it is this claim that marks the session failed
    // and clears the job, as no worker reported a verdict.
    EXPECT_FALSE(store_->claim("w", "test-build", at, 1000));
    EXPECT_EQ(state_of(q, t), "failed");
    EXPECT_EQ(store_->pending_jobs(), 0);
}

TEST_P(StoreTest, AnOlderJobOfASessionSettlingLastChangesNothing) {
    // Two workers: one holds post 0's job while the final post 1 comes in and the other verifies it.
    // The first then reads its work (after), or had read it and now brings its verdict (before).
    for (bool read_before : {true, false}) {
        // Both passes share one database, so each signs in a new player to start with an empty
        // chain.
        std::string p = store_->sign_in("ann", 1).id, s = lb::random_hex(16);
        ASSERT_EQ(send(post(p, s, 0, taps(2), 25, 2)).http, 202);
        // The lease lasts until 65000, so worker a still holds this job at 5300 and its late call
        // cannot be turned away for an expired lease.
        auto older = store_->claim("a", "test-build", 5000, 60000);
        ASSERT_TRUE(older);
        lb::Work slow;
        if (read_before) {
            // Read now, the work holds post 0 alone, and its replay will end at 2 taps.
            slow = store_->prepare(*older, "a", 5000);
            ASSERT_EQ(slow.step, lb::Work::Step::Run);
        }
        ASSERT_EQ(send(post(p, s, 1, taps(2, 30), 60, 4, true)).http, 202);
        auto newer = store_->claim("b", "test-build", 5100, 60000);
        ASSERT_TRUE(newer);
        // The newer job covers the session from its start, 2 + 2 taps, and so reaches 4.
        lb::Work fast = store_->prepare(*newer, "b", 5100);
        ASSERT_EQ(fast.step, lb::Work::Step::Run);
        store_->finish(*newer, "b", tap_.verify(fast.claim, limits_), 5200);
        if (read_before) {
            // A correct but outdated verdict: it says verified with 2, and must not replace the 4
            // already settled.
            store_->finish(*older, "a", tap_.verify(slow.claim, limits_), 5300);
        } else {
            // Read after the newer job has settled the session, the older one has nothing left to
            // replay.
            EXPECT_EQ(store_->prepare(*older, "a", 5300).step, lb::Work::Step::Skip);
        }
        EXPECT_EQ(state_of(p, s), "open") << read_before;
        lb::RankAnswer r = store_->rank(p);
        EXPECT_EQ(r.status, "verified") << read_before;
        EXPECT_EQ(r.score, 4) << read_before;
        // The next session goes on from the final post's end, not from post 0's.
        std::string s2 = lb::random_hex(16);
        // Starting from save:4 tests the stored end of the chain: if the older verdict had put it
        // back to save:2, this session would become "chain" instead of "open".
        ASSERT_EQ(send(post(p, s2, 0, taps(1), 5, 5, true, "save:4")).http, 202);
        drain();
        EXPECT_EQ(state_of(p, s2), "open") << read_before;
        EXPECT_EQ(store_->rank(p).score, 5) << read_before;
    }
}

// Runs each test once per backend and puts the backend's name in the test's name, so a failure
// shows which database it came from.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(lbtest::backend_name(info.param)); });

}  // namespace
