// SQLite backend: one connection, its statements prepared once. WAL with synchronous=FULL, so a
// transaction that has committed is on disk before the caller answers anyone (a kill -9 of the
// service loses nothing acknowledged), and readers never wait for the writer.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "db.h"

namespace lb {
namespace {

// Runs the store's SQL on one SQLite connection. run takes a compiled statement from cache_, binds
// the parameters, steps through the rows and copies each value out as text. Statements live until
// the destructor, so each run must reset its statement both before use and after. Errors end in
// fail, whose retry flag tells transaction() whether another attempt makes sense.
class SqliteDb final : public Db {
  public:
    explicit SqliteDb(const std::string& file) {
        // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use
        // one SqliteDb at the same time.
        int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and must be
            // closed. Without a handle the text comes from the result code.
            std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            db_ = nullptr;
            throw DbError("cannot open the SQLite database " + file + ": " + msg, false);
        }
        // A lock held elsewhere is waited for up to 10 seconds before SQLITE_BUSY comes back.
        sqlite3_busy_timeout(db_, 10000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
    }
    ~SqliteDb() override {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // some.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    Rows run(std::string_view sql, const std::vector<Param>& params) override {
        sqlite3_stmt* st = prepare(sql);
        // Binding to a statement that is in mid-run is an error, and sqlite3_reset keeps the old
        // bindings, so both calls are needed.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1: params[0] is bound at 1.
            int at = static_cast<int>(i + 1), rc = SQLITE_OK;
            if (auto* n = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(st, at, *n);
            else if (auto* s = std::get_if<std::string>(&params[i]))
                rc = sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(st, at);
            if (rc != SQLITE_OK) fail("bind");
        }
        Rows out;
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                auto& row = out.rows.emplace_back();
                int n = sqlite3_column_count(st);
                for (int c = 0; c < n; ++c) {
                    if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                        row.emplace_back();
                    } else {
                        // The text is asked for before its length, since sqlite3_column_text may
                        // convert the value and the byte count must be that of the converted form.
                        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                        row.emplace_back(std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, c))));
                    }
                }
            } else if (rc == SQLITE_DONE) {
                break;
            } else {
                // A cached statement left in mid-run could keep its lock. The error message
                // survives the reset, so fail can still report it.
                sqlite3_reset(st);
                fail("step");
            }
        }
        out.changed = sqlite3_changes64(db_);
        // Ends the statement's hold on the database now rather than at its next use.
        sqlite3_reset(st);
        return out;
    }

    void begin() override { exec("BEGIN IMMEDIATE"); }
    void commit() override { exec("COMMIT"); }
    void rollback() override {
        // SQLite rolls back by itself on some errors and is then in autocommit mode again, where a
        // ROLLBACK would fail.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    std::string_view skip_locked() const override { return ""; }
    std::string_view kind() const override { return "sqlite"; }

  private:
    sqlite3_stmt* prepare(std::string_view sql) {
        std::string key(sql);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, key.c_str(), static_cast<int>(key.size()), &st, nullptr) != SQLITE_OK)
            fail("prepare");
        cache_.emplace(std::move(key), st);
        return st;
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
    }
    [[noreturn]] void fail(const char* what) {
        // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517, gives
        // 5, which is SQLITE_BUSY.
        int code = sqlite3_extended_errcode(db_) & 0xff;
        bool retry = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        throw DbError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_), retry);
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

std::unique_ptr<Db> open_sqlite(const std::string& dir) {
    if (dir.empty()) throw DbError("sqlite: needs a folder", false);
    std::error_code ec;
    // A folder that already exists is no error here; ec is set only when it could not be made.
    std::filesystem::create_directories(dir, ec);
    if (ec) throw DbError("cannot make the folder " + dir + ": " + ec.message(), false);
    return std::make_unique<SqliteDb>((std::filesystem::path(dir) / "leaderboard.sqlite3").string());
}

}  // namespace lb
