// The one small interface the store speaks to its database. SQLite and PostgreSQL take the same SQL,
// written in their common subset with `?` placeholders; the PostgreSQL side numbers them ($1, $2, ...).
// What cannot be shared is asked of the backend by name: how a write transaction starts and how a
// claim skips the rows another worker holds.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lb {

using Param = std::variant<std::nullptr_t, std::int64_t, std::string>;

// A statement's result: every value as text (NULL as none), and how many rows it changed.
struct Rows {
    std::vector<std::vector<std::optional<std::string>>> rows;
    std::int64_t changed = 0;

    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    bool null(std::size_t r, std::size_t c) const { return !rows.at(r).at(c).has_value(); }
    const std::string& str(std::size_t r, std::size_t c) const;
    std::int64_t num(std::size_t r, std::size_t c) const;
};

struct DbError : std::runtime_error {
    // A lock or serialisation conflict: the transaction may be run again.
    bool retry = false;
    DbError(const std::string& what, bool retry_) : std::runtime_error(what), retry(retry_) {}
};

class Db {
  public:
    virtual ~Db() = default;
    // Runs one statement with its parameters bound (never spliced into the text).
    virtual Rows run(std::string_view sql, const std::vector<Param>& params = {}) = 0;
    // Starts a transaction that will write (SQLite takes the write lock at once).
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // The suffix of a SELECT that locks the rows it returns and skips those locked by others;
    // empty where a write transaction already holds the whole database.
    virtual std::string_view skip_locked() const = 0;
    // "sqlite" or "postgres": for logs, never the connection settings.
    virtual std::string_view kind() const = 0;
};

// `setting` is "sqlite:DIR" (the file DIR/leaderboard.sqlite3, DIR made when missing) or
// "postgres:CONNINFO" (libpq's key=value or URI form). Throws DbError with a message that never
// repeats the connection settings.
std::unique_ptr<Db> open_db(const std::string& setting);
std::unique_ptr<Db> open_sqlite(const std::string& dir);
std::unique_ptr<Db> open_postgres(const std::string& conninfo);

// `?` placeholders renumbered as $1, $2, ... outside quoted text.
std::string number_placeholders(std::string_view sql);

// Runs `body` in a write transaction, again (a few times) when the database reports a conflict.
template <class F>
auto transaction(Db& db, F&& body) {
    for (int attempt = 0;; ++attempt) {
        db.begin();
        try {
            if constexpr (std::is_void_v<decltype(body())>) {
                body();
                db.commit();
                return;
            } else {
                auto result = body();
                db.commit();
                return result;
            }
        } catch (const DbError& e) {
            db.rollback();
            if (!e.retry || attempt >= 8) throw;
        } catch (...) {
            db.rollback();
            throw;
        }
    }
}

}  // namespace lb
