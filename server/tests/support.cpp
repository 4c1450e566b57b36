// The stand-in replay, and the PostgreSQL cluster: initdb and pg_ctl from Debian's postgresql
// package, run as the postgres user when the tests run as root (PostgreSQL refuses root), on a
// unix socket in a private folder (no TCP port at all). CTest starts one cluster for all the tests
// (LB_TEST_PG names its state file); a test binary run by hand starts its own.
#include "support.h"

#include <libpq-fe.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "crypto.h"

namespace fs = std::filesystem;

// Gives tests what they run on: a scripted verifier, new databases, scratch folders and child
// processes. A PostgreSQL request goes through cluster_dir, which reads the folder that
// start_cluster recorded or starts a private cluster, and then gets a database of its own inside
// it. Failures on that path come back as an empty result with the reason in `why`, so a test can
// skip. Scratch folders and a private cluster are cleaned up by atexit handlers, which run on a
// normal exit but not after an abort or a fatal signal.
extern char** environ;

namespace lbtest {

lb::Verdict TapVerifier::verify(const lb::Claim& c, const lb::Limits& limits) {
    lb::Verdict v;
    if (c.build != build_id()) return {lb::Outcome::UnknownBuild, 0, "", "unknown build"};
    if (c.input.size() > limits.max_input_bytes || c.frames > limits.max_frames)
        return {lb::Outcome::TooLong, 0, "", "too long"};
    std::int64_t score = 0;
    // The score carries on from the save: "save:12" loses its five-character prefix and starts the
    // count at 12, while an empty save starts it at 0.
    if (!c.start_save.empty()) {
        if (c.start_save.rfind("save:", 0) != 0) return {lb::Outcome::BadInput, 0, "", "unreadable save"};
        score = std::stoll(c.start_save.substr(5));
    }
    std::istringstream in(c.input);
    std::string line;
    while (std::getline(in, line)) {
        if (line == "# hang") std::this_thread::sleep_for(std::chrono::hours(1));
        if (line == "# crash") std::abort();
        // Each round keeps another 1 MiB block and writes to it, so the loop ends only when an
        // allocation throws or the process is killed.
        if (line == "# hog") {
            std::vector<std::unique_ptr<char[]>> eaten;
            for (;;) {
                eaten.emplace_back(new char[1 << 20]);
                eaten.back()[0] = 1;
            }
        }
        std::istringstream words(line);
        std::int64_t frame = 0;
        std::string what;
        // Lines that do not start with a number and a word are skipped, blank ones included.
        if (!(words >> frame >> what)) continue;
        if (what == "answer" && line.find("loom") != std::string::npos) return {lb::Outcome::Console, 0, "", "console"};
        // The bound is strict: with 15 frames claimed, a tap at frame 14 counts and one at frame
        // 15 does not.
        if (what == "tap" && frame < c.frames) ++score;
    }
    // The verdict carries the replayed score, not the claimed one, also when the two differ.
    v.outcome = score == c.score ? lb::Outcome::Verified : lb::Outcome::Differs;
    v.score = score;
    v.end_save = "save:" + std::to_string(score);
    return v;
}

std::unique_ptr<lb::Verifier> make_tap_verifier() {
    return std::make_unique<TapVerifier>();
}

const char* backend_name(Backend b) {
    return b == Backend::Sqlite ? "sqlite" : "postgres";
}

namespace {

std::vector<std::string>& dirs_to_remove() {
    static std::vector<std::string> dirs;
    return dirs;
}

std::string pg_bin() {
    std::string best;
    std::error_code ec;
    // With `ec` passed, a missing folder gives an empty loop instead of an exception, and the
    // result is "". Among several installed versions the path that sorts last as text wins, so 17
    // is taken over 15.
    for (auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(e.path() / "bin" / "pg_ctl") && e.path().string() > best) best = e.path().string();
    return best.empty() ? "" : best + "/bin/";
}

// The prefix that runs a PostgreSQL program as a user it accepts.
std::string as_pg_user() {
    return geteuid() == 0 ? "runuser -u postgres -- " : "";
}

bool run(const std::string& cmd) {
    return std::system(cmd.c_str()) == 0;
}

// Starts a cluster in a new folder; its folder, or empty with `why`.
std::string start_in_new_dir(std::string& why) {
    std::string bin = pg_bin();
    if (bin.empty()) {
        why = "PostgreSQL's programs are not installed (scripts/setup --test installs postgresql)";
        return "";
    }
    char tmpl[] = "/tmp/lbpg.XXXXXX";
    if (!mkdtemp(tmpl)) {
        why = "no temporary folder";
        return "";
    }
    std::string dir = tmpl;
    // mkdtemp makes the folder accessible to its owner only, so root must hand it to postgres
    // before initdb, running as that user, can write in it.
    if (geteuid() == 0) {
        passwd* pw = getpwnam("postgres");
        if (!pw || chown(dir.c_str(), pw->pw_uid, pw->pw_gid) != 0) {
            why = "running as root without a postgres user to run PostgreSQL as";
            return "";
        }
    }
    std::string u = as_pg_user();
    // initdb must succeed before pg_ctl starts the server; -w makes pg_ctl wait, up to 60 seconds,
    // until the server is ready. The port only becomes part of the socket's file name, so clusters
    // in different folders can all use 5432.
    if (!run(u + bin + "initdb -D " + dir + "/data -U postgres --auth=trust -E UTF8 --no-locale >" + dir +
             "/initdb.log 2>&1") ||
        !run(u + bin + "pg_ctl -D " + dir + "/data -l " + dir + "/server.log -w -t 60 -o \"-c listen_addresses='' -k " +
             dir + " -p 5432 -c fsync=on\" start >/dev/null 2>&1")) {
        why = "the throwaway PostgreSQL cluster did not start (see " + dir + "/server.log)";
        return "";
    }
    return dir;
}

void stop_dir(const std::string& dir) {
    std::string bin = pg_bin();
    // An immediate stop skips the orderly shutdown, which costs nothing here because the data is
    // deleted next. The server has to be down before its folder goes.
    run(as_pg_user() + bin + "pg_ctl -D " + dir + "/data -m immediate stop >/dev/null 2>&1");
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The cluster's folder: the CTest fixture's, or one of our own for the rest of this process.
std::string cluster_dir(std::string& why) {
    static std::mutex mu;
    static std::string own, own_why;
    static bool tried = false;
    std::lock_guard lock(mu);
    // When the variable is set, the state file alone decides: a first line with text is the
    // folder, and an empty one is followed by the reason. No private cluster is tried as a
    // fallback.
    if (const char* f = std::getenv("LB_TEST_PG"); f && *f) {
        std::ifstream in(f);
        std::string dir;
        if (std::getline(in, dir) && !dir.empty()) return dir;
        why = "the CTest fixture did not start PostgreSQL: ";
        std::string rest;
        std::getline(in, rest);
        why += rest.empty() ? "(no reason given)" : rest;
        return "";
    }
    // One attempt per process: a failure is remembered in own_why, so later calls report it at
    // once instead of repeating the slow start.
    if (!tried) {
        tried = true;
        own = start_in_new_dir(own_why);
        // `own` was constructed before this handler is registered, so it is still alive when the
        // handler runs at exit.
        if (!own.empty()) std::atexit([] { stop_dir(own); });
    }
    why = own_why;
    return own;
}

}  // namespace

std::optional<std::string> fresh_database(Backend b, std::string& why) {
    if (b == Backend::Sqlite) return "sqlite:" + temp_dir();
    std::string dir = cluster_dir(why);
    if (dir.empty()) return std::nullopt;
    // libpq takes a host that begins with a slash as a socket folder, so this connects without
    // TCP.
    std::string base = "host=" + dir + " port=5432 user=postgres";
    std::string name = "t_" + lb::random_hex(8);
    PGconn* c = PQconnectdb((base + " dbname=postgres").c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // The message belongs to the result, so it is copied into `why` before PQclear frees it.
        if (!ok) why = PQresultErrorMessage(r);
        PQclear(r);
    } else {
        why = PQerrorMessage(c);
    }
    // PQfinish is needed after a failed connection too, since PQconnectdb still hands back an
    // object to free.
    PQfinish(c);
    if (!ok) return std::nullopt;
    return "postgres:" + base + " dbname=" + name;
}

std::string temp_dir() {
    char tmpl[] = "/tmp/lbtest.XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("no temporary folder");
    static std::once_flag once;
    dirs_to_remove();  // made before the exit handler that reads it is registered, so it outlives it
    std::call_once(once, [] {
        std::atexit([] {
            std::error_code ec;
            for (auto& d : dirs_to_remove()) fs::remove_all(d, ec);
        });
    });
    dirs_to_remove().push_back(tmpl);
    return tmpl;
}

Spawned spawn(const std::vector<std::string>& args, const std::vector<std::string>& extra_env) {
    Spawned r;
    int out[2];
    if (pipe(out) != 0) return r;
    std::vector<std::string> env;
    // The child gets this process's environment with extra_env appended. envp points into these
    // strings, so `env` must not change once the pointers are taken.
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so args[0] must be the program's path. If the start fails,
    // pid stays -1, which stop accepts.
    if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) == 0) r.pid = pid;
    posix_spawn_file_actions_destroy(&fa);
    // The parent must drop its write end; otherwise the read below would not see end of file when
    // the child exits without printing a line.
    close(out[1]);
    char c;
    // The 30 second limit applies to each wait for a byte, not to the whole line. A timeout, end
    // of file or error leaves what was read so far in first_line.
    pollfd p{out[0], POLLIN, 0};
    while (r.pid > 0 && poll(&p, 1, 30000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') r.first_line += c;
    close(out[0]);
    auto at = r.first_line.find("127.0.0.1:");
    if (r.first_line.rfind("leaderboard on http://", 0) == 0 && at != std::string::npos)
        r.port = std::stoi(r.first_line.substr(at + 10));
    return r;
}

int stop(Spawned& s, int sig) {
    int status = 0;
    if (s.pid <= 0) return status;
    kill(s.pid, sig);
    // A signal arriving here can interrupt the wait, which is then repeated so that the child is
    // still reaped.
    while (waitpid(s.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Clearing the pid makes a second stop harmless: the number may by then belong to another
    // process.
    s.pid = -1;
    return status;
}

int start_cluster(const std::string& state_file) {
    std::string why, dir = start_in_new_dir(why);
    std::ofstream out(state_file);
    // An empty first line and the reason tell the tests to skip.
    out << dir << "\n" << why << "\n";
    // Only a failed write of the state file counts as an error. A cluster that did not start still
    // returns 0, and the reason in the file reaches the tests.
    return out ? 0 : 1;
}

int stop_cluster(const std::string& state_file) {
    std::ifstream in(state_file);
    std::string dir;
    if (std::getline(in, dir) && !dir.empty()) stop_dir(dir);
    std::error_code ec;
    fs::remove(state_file, ec);
    return 0;
}

}  // namespace lbtest
