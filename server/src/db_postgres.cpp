// PostgreSQL backend through libpq: one connection, each distinct statement prepared once and run
// with its parameters sent apart from the text. Durability is PostgreSQL's own (a commit returns
// once its WAL is flushed).
#include <libpq-fe.h>

#include <string>
#include <unordered_map>

#include "db.h"

namespace lb {
namespace {

// Runs the store's SQL over one libpq connection. run looks the text up in prepared_, prepares it
// on first use, sends the parameters as text and copies the answer into Rows before freeing it.
// Every result that is checked goes through check, which turns a failure into a DbError whose
// retry flag tells transaction() whether to run the body again. The statement names belong to the
// server session, so prepared_ must be emptied whenever the connection is reset.
class PostgresDb final : public Db {
  public:
    explicit PostgresDb(const std::string& conninfo) {
        conn_ = PQconnectdb(conninfo.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message lives inside the connection, so it is copied before PQfinish frees it.
            // PQfinish is needed even after a failed connect, and the destructor won't run when
            // the constructor throws.
            std::string msg = PQerrorMessage(conn_);
            PQfinish(conn_);
            conn_ = nullptr;
            throw DbError("cannot connect to PostgreSQL: " + msg, false);
        }
        // NOTE: "already exists, skipping" notices from the schema would otherwise go to stderr.
        PQsetNoticeProcessor(
            conn_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresDb() override { PQfinish(conn_); }

    Rows run(std::string_view sql, const std::vector<Param>& params) override {
        reconnect_if_lost();
        const std::string& name = prepare(sql);
        std::vector<std::string> text(params.size());
        // An entry left at nullptr is sent as SQL NULL. Numbers need storage for their digits,
        // which text holds; it has its full size from the start, so the pointers taken from it
        // stay good until the call.
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (auto* n = std::get_if<std::int64_t>(&params[i])) {
                text[i] = std::to_string(*n);
                values[i] = text[i].c_str();
            } else if (auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            }
        }
        PGresult* res =
            PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
        // Kept on success, since the rows are still to be read; PQclear below ends it. On failure
        // check has already freed it.
        check(res, "statement", true);
        Rows out;
        int nrows = PQntuples(res), ncols = PQnfields(res);
        out.rows.resize(static_cast<std::size_t>(nrows));
        for (int r = 0; r < nrows; ++r)
            for (int c = 0; c < ncols; ++c) {
                if (PQgetisnull(res, r, c))
                    out.rows[r].emplace_back();
                else
                    out.rows[r].emplace_back(
                        std::string(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c))));
            }
        const char* tuples = PQcmdTuples(res);
        // PQcmdTuples gives an empty string for a command that has no row count, and stoll would
        // throw on that.
        out.changed = tuples && *tuples ? std::stoll(tuples) : 0;
        PQclear(res);
        return out;
    }

    void begin() override {
        reconnect_if_lost();
        exec("BEGIN");
    }
    void commit() override { exec("COMMIT"); }
    void rollback() override {
        // A connection that is idle has no transaction to undo, as when COMMIT itself failed and
        // ended it. The result isn't checked, so the error that led here is the one the caller
        // sees.
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE) PQclear(PQexec(conn_, "ROLLBACK"));
    }
    std::string_view skip_locked() const override { return " FOR UPDATE SKIP LOCKED"; }
    std::string_view kind() const override { return "postgres"; }

  private:
    const std::string& prepare(std::string_view sql) {
        std::string key(sql);
        auto it = prepared_.find(key);
        if (it != prepared_.end()) return it->second;
        // Entries are added only after a successful prepare, so the size gives a fresh name each
        // time: s0, s1, s2.
        std::string name = "s" + std::to_string(prepared_.size());
        check(PQprepare(conn_, name.c_str(), number_placeholders(sql).c_str(), 0, nullptr), "prepare");
        return prepared_.emplace(std::move(key), std::move(name)).first->second;
    }
    void exec(const char* sql) { check(PQexec(conn_, sql), sql); }
    // Takes `res`: cleared when it failed, or when the caller does not `keep` it.
    void check(PGresult* res, const char* what, bool keep = false) {
        auto status = PQresultStatus(res);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            if (!keep) PQclear(res);
            return;
        }
        // res may be null when libpq could not get an answer at all; the message then comes from
        // the connection, and the empty code means no retry.
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        std::string code = state ? state : "";
        std::string msg = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
        PQclear(res);
        // NOTE: 23505 too: two posts making the same session at once; run again, the second finds it.
        bool retry = code == "40001" || code == "40P01" || code == "55P03" || code == "23505";
        throw DbError("postgres " + std::string(what) + ": " + msg, retry);
    }
    void reconnect_if_lost() {
        if (PQstatus(conn_) == CONNECTION_OK) return;
        PQreset(conn_);
        // A reset opens a new session that knows none of the old names. Without this, run would
        // execute a statement the server has never seen.
        prepared_.clear();
        if (PQstatus(conn_) != CONNECTION_OK) throw DbError("lost the PostgreSQL connection", true);
    }

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace

std::unique_ptr<Db> open_postgres(const std::string& conninfo) {
    return std::make_unique<PostgresDb>(conninfo);
}

}  // namespace lb
