// The leaderboard's storage: players and their token hashes, sessions and the input each post
// brought, the board, and the queue of verification jobs that workers take. Every operation is one
// transaction of shared SQL over a Db (db.h), so SQLite and PostgreSQL behave alike. A Store owns
// one connection and is used by one thread at a time (StorePool shares several).
#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "db.h"
#include "verifier.h"

namespace lb {

struct Player {
    std::string id, token;  // the token is only ever in this answer; the store keeps its hash
};

// One post of a session, checked for shape by the caller (api.cpp).
struct Post {
    std::string player, build, session;
    std::int64_t seq = 0;
    std::uint64_t seed = 0;
    std::optional<std::string> start_save;  // seq 0 only
    std::string input;
    std::int64_t frames = 0, score = 0;
    bool final = false;
};

struct PostAnswer {
    int http = 202;
    std::string status;  // "queued", "unknown_build", or the session's state when it is no longer checked
    std::string error;   // when http is not 202
};

struct BoardRow {
    std::string name;
    std::int64_t score = 0;
    bool verified = true;
};

struct RankAnswer {
    bool known = false;                // the player exists
    std::optional<std::int64_t> rank;  // 1 is the best; none while nothing is verified
    std::int64_t score = 0;            // the best verified score (0 when none)
    std::int64_t claimed = 0;          // the score of the player's latest post
    bool verified = false;
    std::string status;  // "none", "queued", "verified", or why the latest session is not ranked
};

struct Job {
    std::string id, player, session;
    std::int64_t seq = 0;
};

// What a worker is to replay for a job, or why it need not.
struct Work {
    enum class Step { Run, Skip, Later } step = Step::Skip;
    Claim claim;
};

class Store {
  public:
    Store(std::unique_ptr<Db> db, Limits limits);
    // Makes the tables when missing; safe to run from several processes at once.
    void create_schema();

    // A new anonymous player with `name` (already checked; empty gives a made-up one).
    Player sign_in(const std::string& name, std::int64_t now_ms);
    // True when `token` is the player's, compared in constant time.
    bool authenticate(const std::string& player, const std::string& token);
    // Stores a post and queues its verification. `known_build` is the build the workers replay.
    PostAnswer post(const Post& p, const std::string& known_build, std::int64_t now_ms);

    std::vector<BoardRow> top(int n);
    RankAnswer rank(const std::string& player);

    // Takes the oldest queued job of `build` (or one whose worker held it past `lease_ms`), or none.
    std::optional<Job> claim(const std::string& worker, const std::string& build, std::int64_t now_ms,
                             std::int64_t lease_ms);
    // Reads what `job` is to replay; may finish the job at once (superseded, or the session is out)
    // or put it back for later (an earlier session of the same player is still being checked).
    Work prepare(const Job& job, const std::string& worker, std::int64_t now_ms);
    // Records a replay's verdict; ignored when the job is no longer this worker's.
    void finish(const Job& job, const std::string& worker, const Verdict& v, std::int64_t now_ms);

    // Jobs not yet done (for tests and the bench).
    std::int64_t pending_jobs();
    Db& db() { return *db_; }

  private:
    void settle_best(const std::string& player, std::int64_t now_ms);
    void close_session(const Job& job, const std::string& state, const std::string& reason, std::int64_t now_ms);

    std::unique_ptr<Db> db_;
    Limits limits_;
};

// Several stores on one database, each lent to one thread at a time.
class StorePool {
  public:
    class Lease {
      public:
        Lease(StorePool& pool, Store* s) : pool_(pool), s_(s) {}
        Lease(const Lease&) = delete;
        ~Lease() { pool_.give_back(s_); }
        Store* operator->() const { return s_; }
        Store& operator*() const { return *s_; }

      private:
        StorePool& pool_;
        Store* s_;
    };
    void add(std::unique_ptr<Store> s);
    Lease lease();

  private:
    void give_back(Store* s);
    std::mutex mu_;
    std::condition_variable cv_;
    std::vector<std::unique_ptr<Store>> all_;
    std::vector<Store*> free_;
};

}  // namespace lb
