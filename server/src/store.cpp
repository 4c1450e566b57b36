// The leaderboard's tables and the transactions over them. Times are milliseconds since the epoch,
// passed in by the caller, so the SQL uses no clock function of either database.
#include "store.h"

#include <chrono>
#include <thread>

#include "crypto.h"

namespace lb {
namespace {

// Session states: "open" while its posts are checked and ranked; every other state keeps the
// session (and its input) but never ranks it again.
constexpr const char* kOpen = "open";

constexpr const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL, created BIGINT NOT NULL,"
    // hash of the save the player's next session must start from: the end of the last verified
    // final session, or of the empty save of a new player
    " chain_hash TEXT NOT NULL,"
    " best BIGINT, best_at BIGINT, last_session TEXT, claimed BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS players_board ON players (best, best_at)",
    "CREATE TABLE IF NOT EXISTS sessions ("
    " player TEXT NOT NULL, session TEXT NOT NULL, build TEXT NOT NULL, seed TEXT NOT NULL,"
    " start_save TEXT NOT NULL, start_hash TEXT NOT NULL, next_seq BIGINT NOT NULL, last_post TEXT NOT NULL,"
    " input_bytes BIGINT NOT NULL, final BIGINT NOT NULL, state TEXT NOT NULL, reason TEXT NOT NULL,"
    " verified_seq BIGINT, best_score BIGINT, end_hash TEXT, created BIGINT NOT NULL, updated BIGINT NOT NULL,"
    " PRIMARY KEY (player, session))",
    "CREATE TABLE IF NOT EXISTS chunks ("
    " player TEXT NOT NULL, session TEXT NOT NULL, seq BIGINT NOT NULL, input TEXT NOT NULL,"
    " frames BIGINT NOT NULL, score BIGINT NOT NULL, final BIGINT NOT NULL, posted BIGINT NOT NULL,"
    " PRIMARY KEY (player, session, seq))",
    "CREATE TABLE IF NOT EXISTS jobs ("
    " id TEXT PRIMARY KEY, player TEXT NOT NULL, session TEXT NOT NULL, seq BIGINT NOT NULL,"
    " build TEXT NOT NULL, state TEXT NOT NULL, worker TEXT, claimed_at BIGINT, not_before BIGINT NOT NULL,"
    " attempts BIGINT NOT NULL, created BIGINT NOT NULL, outcome TEXT)",
    "CREATE INDEX IF NOT EXISTS jobs_queue ON jobs (build, state, created)",
    "CREATE INDEX IF NOT EXISTS jobs_session ON jobs (player, session, seq)",
};

// A worker that dies mid-replay leaves its job running; after this many claims it is given up.
constexpr std::int64_t kMaxAttempts = 3;

std::string post_hash(const Post& p) {
    std::string key = std::to_string(p.seq) + '|' + std::to_string(p.frames) + '|' + std::to_string(p.score) + '|' +
                      (p.final ? "1" : "0") + '|' + p.build + '|' + std::to_string(p.seed) + '|' +
                      std::to_string(p.input.size()) + '|' + p.input + '|' + p.start_save.value_or("");
    return sha256_hex(key);
}

}  // namespace

const char* outcome_name(Outcome o) {
    switch (o) {
        case Outcome::Verified:
            return "verified";
        case Outcome::Differs:
            return "differs";
        case Outcome::Console:
            return "console";
        case Outcome::BadInput:
            return "bad_input";
        case Outcome::TooLong:
            return "too_long";
        case Outcome::UnknownBuild:
            return "unknown_build";
    }
    return "bad_input";
}

Store::Store(std::unique_ptr<Db> db, Limits limits) : db_(std::move(db)), limits_(limits) {}

void Store::create_schema() {
    // NOTE: two PostgreSQL sessions making the same table at once can collide in the catalogue even
    // with IF NOT EXISTS; the loser's second try finds the table made.
    for (int attempt = 0;; ++attempt) {
        try {
            transaction(*db_, [&] {
                for (const char* sql : kSchema) db_->run(sql);
            });
            return;
        } catch (const DbError&) {
            if (attempt >= 4) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * (attempt + 1)));
        }
    }
}

Player Store::sign_in(const std::string& name, std::int64_t now_ms) {
    Player p{random_hex(16), random_hex(32)};
    std::string shown = name.empty() ? "player " + p.id.substr(0, 6) : name;
    transaction(*db_, [&] {
        db_->run("INSERT INTO players (id, name, token_hash, created, chain_hash, claimed) VALUES (?, ?, ?, ?, ?, 0)",
                 {p.id, shown, sha256_hex(p.token), now_ms, sha256_hex("")});
    });
    return p;
}

bool Store::authenticate(const std::string& player, const std::string& token) {
    Rows r = db_->run("SELECT token_hash FROM players WHERE id = ?", {player});
    // NOTE: an unknown player still pays for one hash and one comparison, like a known one.
    std::string want = r.empty() ? std::string(64, '-') : r.str(0, 0);
    return equal_constant_time(sha256_hex(token), want) && !r.empty();
}

PostAnswer Store::post(const Post& p, const std::string& known_build, std::int64_t now_ms) {
    const std::string hash = post_hash(p);
    return transaction(*db_, [&]() -> PostAnswer {
        Rows s = db_->run(
            "SELECT next_seq, last_post, state, build, input_bytes, final FROM sessions"
            " WHERE player = ? AND session = ?",
            {p.player, p.session});
        std::int64_t bytes = static_cast<std::int64_t>(p.input.size());
        std::string state;
        if (s.empty()) {
            if (p.seq != 0) return {409, "", "expected seq 0 for a new session"};
            if (!p.start_save) return {400, "", "the first post of a session carries start_save"};
            state = p.build == known_build ? kOpen : "unknown_build";
            db_->run(
                "INSERT INTO sessions (player, session, build, seed, start_save, start_hash, next_seq, last_post,"
                " input_bytes, final, state, reason, created, updated)"
                " VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, '', ?, ?)",
                {p.player, p.session, p.build, std::to_string(p.seed), *p.start_save, sha256_hex(*p.start_save), hash,
                 bytes, std::int64_t{p.final}, state, now_ms, now_ms});
        } else {
            std::int64_t next = s.num(0, 0);
            state = s.str(0, 2);
            // A retry of the post already stored (its answer was lost) is answered again, not refused.
            if (p.seq == next - 1 && s.str(0, 1) == hash) return {202, state == kOpen ? "queued" : state, ""};
            if (p.seq != next || s.num(0, 5) != 0) return {409, "", "expected seq " + std::to_string(next)};
            if (p.start_save) return {400, "", "start_save belongs to seq 0 only"};
            if (s.str(0, 3) != p.build) return {400, "", "a session keeps its build"};
            bytes += s.num(0, 4);
            db_->run(
                "UPDATE sessions SET next_seq = ?, last_post = ?, input_bytes = ?, final = ?, updated = ?"
                " WHERE player = ? AND session = ?",
                {next + 1, hash, bytes, std::int64_t{p.final}, now_ms, p.player, p.session});
        }
        db_->run(
            "INSERT INTO chunks (player, session, seq, input, frames, score, final, posted)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {p.player, p.session, p.seq, p.input, p.frames, p.score, std::int64_t{p.final}, now_ms});
        db_->run("UPDATE players SET last_session = ?, claimed = ? WHERE id = ?", {p.session, p.score, p.player});
        if (state == kOpen &&
            (bytes > static_cast<std::int64_t>(limits_.max_input_bytes) || p.frames > limits_.max_frames)) {
            state = "too_long";
            db_->run("UPDATE sessions SET state = ?, reason = ? WHERE player = ? AND session = ?",
                     {state, "longer than a replay may run", p.player, p.session});
        }
        if (state != kOpen) return {202, state, ""};
        db_->run(
            "INSERT INTO jobs (id, player, session, seq, build, state, not_before, attempts, created)"
            " VALUES (?, ?, ?, ?, ?, 'queued', 0, 0, ?)",
            {random_hex(16), p.player, p.session, p.seq, p.build, now_ms});
        return {202, "queued", ""};
    });
}

std::vector<BoardRow> Store::top(int n) {
    Rows r = db_->run("SELECT name, best FROM players WHERE best IS NOT NULL ORDER BY best DESC, best_at, id LIMIT ?",
                      {std::int64_t{n}});
    std::vector<BoardRow> out;
    for (std::size_t i = 0; i < r.size(); ++i) out.push_back({r.str(i, 0), r.num(i, 1), true});
    return out;
}

RankAnswer Store::rank(const std::string& player) {
    RankAnswer a;
    // NOTE: the player and their last session in one statement, so one snapshot: read apart, a
    // verdict committed between the two reads showed "verified" with no score or rank yet.
    Rows p = db_->run(
        "SELECT p.best, p.best_at, p.last_session, p.claimed, s.state, s.verified_seq, s.next_seq"
        " FROM players p LEFT JOIN sessions s ON s.player = p.id AND s.session = p.last_session WHERE p.id = ?",
        {player});
    if (p.empty()) return a;
    a.known = true;
    a.claimed = p.num(0, 3);
    if (!p.null(0, 0)) {
        a.score = p.num(0, 0);
        a.verified = true;
        Rows ahead = db_->run(
            "SELECT COUNT(*) FROM players WHERE best > ? OR (best = ? AND (best_at < ?"
            " OR (best_at = ? AND id < ?)))",
            {a.score, a.score, p.num(0, 1), p.num(0, 1), player});
        a.rank = ahead.num(0, 0) + 1;
    }
    if (p.null(0, 2)) {
        a.status = "none";
        return a;
    }
    std::string state = p.str(0, 4);
    if (state != kOpen) {
        a.status = state;
    } else {
        bool all_checked = !p.null(0, 5) && p.num(0, 5) == p.num(0, 6) - 1;
        a.status = all_checked ? "verified" : "queued";
    }
    return a;
}

std::optional<Job> Store::claim(const std::string& worker, const std::string& build, std::int64_t now_ms,
                                std::int64_t lease_ms) {
    const std::string sql =
        "UPDATE jobs SET state = 'running', worker = ?, claimed_at = ?, attempts = attempts + 1"
        " WHERE id = (SELECT id FROM jobs WHERE build = ? AND ((state = 'queued' AND not_before <= ?)"
        " OR (state = 'running' AND claimed_at < ?)) ORDER BY created, seq, id LIMIT 1" +
        std::string(db_->skip_locked()) +
        ") AND (state = 'queued' OR claimed_at < ?) RETURNING id, player, session, seq, attempts";
    for (;;) {
        auto job = transaction(*db_, [&]() -> std::optional<std::pair<Job, std::int64_t>> {
            Rows r = db_->run(sql, {worker, now_ms, build, now_ms, now_ms - lease_ms, now_ms - lease_ms});
            if (r.empty()) return std::nullopt;
            return std::pair{Job{r.str(0, 0), r.str(0, 1), r.str(0, 2), r.num(0, 3)}, r.num(0, 4)};
        });
        if (!job) return std::nullopt;
        if (job->second <= kMaxAttempts) return job->first;
        // Claimed again and again by workers that never came back: the replay itself stops them.
        close_session(job->first, "failed", "its replay stopped every worker that took it", now_ms);
        transaction(*db_, [&] {
            db_->run("UPDATE jobs SET state = 'done', outcome = 'failed' WHERE id = ?", {job->first.id});
        });
    }
}

Work Store::prepare(const Job& job, const std::string& worker, std::int64_t now_ms) {
    Work w;
    // One transaction that locks the session row first, as finish() does: a verdict on a later post
    // of the session lands wholly before this reads, or wholly after.
    Rows s = transaction(*db_, [&]() -> Rows {
        w.step = Work::Step::Skip;
        Rows s = db_->run(
            "UPDATE sessions SET updated = updated WHERE player = ? AND session = ?"
            " RETURNING state, build, seed, start_save, start_hash, created, verified_seq",
            {job.player, job.session});
        std::string outcome;
        if (s.empty() || s.str(0, 0) != kOpen) {
            outcome = "skipped";
        } else if (!s.null(0, 6) && s.num(0, 6) >= job.seq) {
            // A later post of the session was verified already, and said all this one would.
            outcome = "superseded";
        } else if (db_->run(
                          "SELECT COUNT(*) FROM jobs WHERE player = ? AND session = ? AND seq > ? AND state <> 'done'",
                          {job.player, job.session, job.seq})
                       .num(0, 0) > 0) {
            // A later post of the session replays all of this one's input too.
            outcome = "superseded";
        } else if (db_->run("SELECT chain_hash FROM players WHERE id = ?", {job.player}).str(0, 0) != s.str(0, 4)) {
            // The save this session started from may yet become the player's verified one: wait while
            // an earlier session of the player is still being checked (by a worker of this build).
            Rows earlier = db_->run(
                "SELECT COUNT(*) FROM jobs j, sessions s WHERE j.player = ? AND j.state <> 'done' AND j.build = ?"
                " AND s.player = j.player AND s.session = j.session AND s.session <> ?"
                " AND (s.created < ? OR (s.created = ? AND s.session < ?))",
                {job.player, s.str(0, 1), job.session, s.num(0, 5), s.num(0, 5), job.session});
            if (earlier.num(0, 0) > 0) {
                db_->run(
                    "UPDATE jobs SET state = 'queued', worker = NULL, not_before = ?, attempts = attempts - 1"
                    " WHERE id = ? AND worker = ?",
                    {now_ms + 250, job.id, worker});
                w.step = Work::Step::Later;
                return s;
            }
            db_->run("UPDATE sessions SET state = 'chain', reason = ? WHERE player = ? AND session = ?",
                     {std::string("did not start from the player's last verified save"), job.player, job.session});
            settle_best(job.player, now_ms);
            outcome = "chain";
        } else {
            w.step = Work::Step::Run;
            return s;
        }
        db_->run("UPDATE jobs SET state = 'done', outcome = ? WHERE id = ? AND worker = ?", {outcome, job.id, worker});
        return s;
    });
    if (w.step != Work::Step::Run) return w;
    // Posts once stored never change: the input is read outside the lock.
    Rows c = db_->run(
        "SELECT input, frames, score FROM chunks WHERE player = ? AND session = ? AND seq <= ?"
        " ORDER BY seq",
        {job.player, job.session, job.seq});
    w.claim.build = s.str(0, 1);
    w.claim.seed = std::stoull(s.str(0, 2));
    w.claim.start_save = s.str(0, 3);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const std::string& in = c.str(i, 0);
        w.claim.input += in;
        if (!in.empty() && in.back() != '\n') w.claim.input += '\n';
    }
    w.claim.frames = c.num(c.size() - 1, 1);
    w.claim.score = c.num(c.size() - 1, 2);
    return w;
}

void Store::finish(const Job& job, const std::string& worker, const Verdict& v, std::int64_t now_ms) {
    transaction(*db_, [&] {
        Rows mine =
            db_->run("UPDATE jobs SET state = 'done', outcome = ? WHERE id = ? AND worker = ? AND state = 'running'",
                     {std::string(outcome_name(v.outcome)), job.id, worker});
        if (mine.changed == 0) return;
        // Locks the session row, then the player's, in the order every transaction takes them.
        Rows s = db_->run(
            "UPDATE sessions SET updated = ? WHERE player = ? AND session = ?"
            " RETURNING state, start_hash, verified_seq, best_score",
            {now_ms, job.player, job.session});
        if (s.empty() || s.str(0, 0) != kOpen) return;
        // A later post of the session was verified while this one ran: it said all there is.
        if (!s.null(0, 2) && s.num(0, 2) >= job.seq) return;
        Rows c = db_->run("SELECT score, final FROM chunks WHERE player = ? AND session = ? AND seq = ?",
                          {job.player, job.session, job.seq});
        bool reached = v.outcome == Outcome::Verified && v.score == c.num(0, 0);
        if (!reached) {
            std::string state = v.outcome == Outcome::Verified ? "differs" : outcome_name(v.outcome);
            std::string reason = v.reason.empty() ? "the replay does not reach the claimed score" : v.reason;
            db_->run("UPDATE sessions SET state = ?, reason = ? WHERE player = ? AND session = ?",
                     {state, reason.substr(0, 200), job.player, job.session});
            settle_best(job.player, now_ms);
            return;
        }
        bool final = c.num(0, 1) != 0;
        const std::string& start = s.str(0, 1);
        Rows chained = db_->run("UPDATE players SET chain_hash = ? WHERE id = ? AND chain_hash = ?",
                                {final ? sha256_hex(v.end_save) : start, job.player, start});
        if (chained.changed == 0) {
            db_->run("UPDATE sessions SET state = 'chain', reason = ? WHERE player = ? AND session = ?",
                     {std::string("another session moved the player's save on first"), job.player, job.session});
        } else {
            std::int64_t best = s.null(0, 3) ? v.score : std::max(s.num(0, 3), v.score);
            db_->run(
                "UPDATE sessions SET verified_seq = ?, best_score = ?, end_hash = ? WHERE player = ? AND session = ?",
                {job.seq, best, final ? Param{sha256_hex(v.end_save)} : Param{nullptr}, job.player, job.session});
        }
        settle_best(job.player, now_ms);
    });
}

// The player's board score: the best verified score of the sessions still in good standing.
void Store::settle_best(const std::string& player, std::int64_t now_ms) {
    Rows m = db_->run("SELECT MAX(best_score) FROM sessions WHERE player = ? AND state = 'open'", {player});
    Rows p = db_->run("SELECT best FROM players WHERE id = ?", {player});
    std::optional<std::int64_t> now_best, was;
    if (!m.null(0, 0)) now_best = m.num(0, 0);
    if (!p.null(0, 0)) was = p.num(0, 0);
    if (now_best == was) return;
    db_->run("UPDATE players SET best = ?, best_at = ? WHERE id = ?",
             {now_best ? Param{*now_best} : Param{nullptr}, now_best ? Param{now_ms} : Param{nullptr}, player});
}

void Store::close_session(const Job& job, const std::string& state, const std::string& reason, std::int64_t now_ms) {
    transaction(*db_, [&] {
        db_->run(
            "UPDATE sessions SET state = ?, reason = ?, updated = ? WHERE player = ? AND session = ? AND state = "
            "'open'",
            {state, reason, now_ms, job.player, job.session});
        settle_best(job.player, now_ms);
    });
}

std::int64_t Store::pending_jobs() {
    return db_->run("SELECT COUNT(*) FROM jobs WHERE state <> 'done'").num(0, 0);
}

void StorePool::add(std::unique_ptr<Store> s) {
    std::lock_guard lock(mu_);
    free_.push_back(s.get());
    all_.push_back(std::move(s));
}

StorePool::Lease StorePool::lease() {
    std::unique_lock lock(mu_);
    cv_.wait(lock, [&] { return !free_.empty(); });
    Store* s = free_.back();
    free_.pop_back();
    return Lease(*this, s);
}

void StorePool::give_back(Store* s) {
    {
        std::lock_guard lock(mu_);
        free_.push_back(s);
    }
    cv_.notify_one();
}

}  // namespace lb
