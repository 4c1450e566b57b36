// What the leaderboard tests share: a stand-in replay that counts taps (the game's own replay is
// tested with the game), fresh databases on SQLite and on a throwaway PostgreSQL cluster, and
// temporary folders.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db.h"
#include "store.h"
#include "verifier.h"

namespace lbtest {

// Replays the "taps" of an input: every line "<frame> tap ..." before the claimed frame earns 1 on
// top of the start save "save:N" (an empty save is 0); an "answer loom" line is the developer
// console. Ends in the save "save:<score>". "# hang", "# hog" and "# crash" lines make it stall,
// eat memory and abort, for the isolation tests.
class TapVerifier final : public lb::Verifier {
  public:
    std::string build_id() const override { return "test-build"; }
    lb::Verdict verify(const lb::Claim& claim, const lb::Limits& limits) override;
};
std::unique_ptr<lb::Verifier> make_tap_verifier();

enum class Backend { Sqlite, Postgres };
const char* backend_name(Backend b);

// A database setting ("sqlite:DIR" / "postgres:...") for a new, empty database, or none with
// `why` when PostgreSQL's programs are not installed.
std::optional<std::string> fresh_database(Backend b, std::string& why);

// A new folder under the system's temporary folder, removed at exit.
std::string temp_dir();

// A program of ours started with its standard output read up to its first line ("leaderboard on
// http://127.0.0.1:PORT/" gives `port`).
struct Spawned {
    int pid = -1;
    int port = 0;
    std::string first_line;
};
Spawned spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env = {});
// Sends `sig` and waits; the wait status.
int stop(Spawned& s, int sig);

// The CTest fixture's two ends: start a cluster and write its state to `state_file`, and stop it.
int start_cluster(const std::string& state_file);
int stop_cluster(const std::string& state_file);

}  // namespace lbtest
