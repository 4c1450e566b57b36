// The leaderboard service measured on the loopback (run through bench/leaderboard):
//  1. verification: a session the game played headless and recorded is posted as N players'
//     sessions to a service pinned to one core with one worker; sessions verified per second;
//  2. posting: C clients post small chunks as fast as they are answered, for S seconds or P posts at
//     most, to a service that verifies nothing; posts per second and the answer times.
// Last line: "leaderboard: V verified sessions/s per core, P posts/s, p99 Q ms".
// With --postgres CONNINFO (a server where it may create databases) both run on PostgreSQL as well,
// in the same run; then the line before the last is "leaderboard on postgres: ...".
//   leaderboard_bench --service BIN --runner BIN [--postgres CONNINFO] [--sessions N] [--clients C]
//     [--seconds S] [--posts P] [--cpu K]
#include <httplib.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The program plays one headless session to get a recording, then starts the service as a child
// process for each measure and loads it over HTTP on the same machine. main hands the recording
// and the build id to measure, which times verification and then posting, each on a database of
// its own. A Service value owns its child, so leaving a measure's block stops that service before
// the next one starts. A step that fails leaves its result empty or not ok, and main then exits
// with 1 before it prints the summary lines.
extern char** environ;

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Cuts the text at its third space, so "0.52 0.58 0.59 1/977 4242" gives the three averages. An
// unreadable file gives an empty string: npos + 1 wraps to 0 and the searches find nothing again.
std::string load() {
    std::string l = slurp("/proc/loadavg");
    return l.substr(0, l.find(' ', l.find(' ', l.find(' ') + 1) + 1));
}

// Owns one child process. The destructor sends SIGTERM and then waits, so the child is gone and
// reaped before the code after the block runs. A pid of -1 means nothing was started, and a port
// of 0 means no address was read from it.
struct Service {
    pid_t pid = -1;
    int port = 0;
    ~Service() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Runs args[0] with its standard output on a pipe and takes the port from the first line it
// prints. There is no return value: a failure shows as a port still at 0, which callers must test.
// The arguments come by value because argv points into these strings.
void start(Service& s, std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    // The PATH lookup finds taskset by its bare name. taskset then execs the service in its own
    // place, so the pid kept here is the service's and the destructor's signal reaches it.
    if (posix_spawnp(&s.pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) s.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    // The parent must drop its copy of the write end. Otherwise a child that exits without a line
    // would not give end of file, and the loop below would sit out its full wait.
    close(out[1]);
    std::string line;
    char c;
    // The 30 seconds apply to each wait for a byte, not to the whole line. Reading byte by byte
    // lets the loop stop right at the newline.
    pollfd p{out[0], POLLIN, 0};
    while (s.pid > 0 && poll(&p, 1, 30000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    auto at = line.find("127.0.0.1:");
    if (at != std::string::npos) s.port = std::stoi(line.substr(at + 10));
}

// The outcome of one recorded session. An empty recording means that it failed, and main tests for
// that.
struct Played {
    std::string recording;
    std::int64_t frames = 0, score = 0;
};

// Through the warning, then a tap every 6 frames for about 40 seconds of play; Backspace saves and quits.
Played play(const std::string& runner, const fs::path& dir) {
    std::string script = "400 tap 0 300 500\n";
    // Frames 460 to 2896 give 407 taps. The two products spread them without a random source, so
    // each run plays the same: x stays in 150 to 449 and y in 300 to 699. For i = 9, x is 150 +
    // 333 % 300 = 183.
    for (int f = 460, i = 0; f <= 2900; f += 6, ++i)
        script += std::to_string(f) + " tap 0 " + std::to_string(150 + (i * 37) % 300) + " " +
                  std::to_string(300 + (i * 53) % 400) + "\n";
    // The quit comes well before the limit of 4000 frames given on the command line.
    script += "3000 key Backspace\n";
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << script;
    // The seed has to equal the one measure posts with this recording, or the replay would be of
    // another game. The quotes keep a path with spaces as one shell argument.
    std::string cmd = "'" + runner + "' --headless --seed 9 --frames 4000 --data-dir '" + (dir / "data").string() +
                      "' --input '" + (dir / "script.txt").string() + "' --record '" + (dir / "rec.txt").string() +
                      "' --dump-state '" + (dir / "dump.json").string() + "' 2>/dev/null";
    Played p;
    if (std::system(cmd.c_str()) != 0) return p;
    // With exceptions off, a missing or broken dump parses to a discarded value, which is no
    // object and so takes the same failure return.
    json state = json::parse(slurp(dir / "dump.json"), nullptr, false);
    if (!state.is_object()) return p;
    p.recording = slurp(dir / "rec.txt");
    p.frames = state["frame"];
    p.score = state["rizadozeza"];
    return p;
}

struct Player {
    std::string id, token;
};

// A failed sign-in gives an empty id and token instead of stopping; the posts made with them are
// then refused and show up as failures.
Player sign_in(httplib::Client& c) {
    auto r = c.Post("/v1/signin", "{}", "application/json");
    if (!r || r->status != 200) return {};
    json j = json::parse(r->body);
    return {j["player"], j["token"]};
}

// Each number fills 16 digits, and the buffer adds one byte for the NUL. The first number tells
// the measures apart and the second the session, so hex32(1, 5) ends in 5 and has a 1 as its 16th
// digit.
std::string hex32(std::uint64_t a, std::uint64_t b) {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buf;
}

// The build whose sessions the service replays.
std::string build_of(const std::string& service) {
    std::string cmd = "'" + service + "' --build-id";
    std::string out;
    // A service that cannot be run or prints nothing leaves the text empty, which main treats as a
    // failure.
    if (FILE* f = popen(cmd.c_str(), "r")) {
        char buf[128];
        while (fgets(buf, sizeof buf, f)) out += buf;
        pclose(f);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Rates are per second and p50 and p99 are in milliseconds. ok is set only when both measures have
// finished, so a default value also stands for a database that was not measured.
struct Figures {
    bool ok = false;
    double vps = 0, pps = 0, p50 = 0, p99 = 0;
};

// Both measures on one kind of database: `db_for(name)` gives a fresh database's setting.
template <class DbFor>
Figures measure(const std::string& kind, DbFor db_for, const std::string& service, const Played& p,
                const std::string& build, int sessions, int clients, int seconds, int max_posts, int cpu) {
    Figures f;
    // 1. Verification on one core.
    {
        const std::string db = db_for("verify");
        if (db.empty()) return f;
        Service svc;
        // One pinned core and one worker make the result a figure per core. The rate settings are
        // raised because all the load comes from a single address.
        start(svc,
              {"taskset", "-c", std::to_string(cpu), service, "0", "--quiet", "--workers", "1", "--db", db,
               "--rate-signin", "100000:100000", "--rate-post", "100000:100000", "--rate-address", "100000:100000"});
        if (svc.port <= 0) return f;
        httplib::Client c("127.0.0.1", svc.port);
        std::vector<Player> players;
        // Signing in happens before the clock starts, so the time covers just posting and
        // verifying.
        for (int i = 0; i < sessions; ++i) players.push_back(sign_in(c));
        auto t0 = Clock::now();
        // The same recording goes in once per player as a complete session: seq 0 is its first
        // chunk and final marks it as its last. Only the player, token and session id differ.
        for (int i = 0; i < sessions; ++i) {
            json body{{"player", players[i].id},
                      {"build", build},
                      {"session", hex32(1, i)},
                      {"seq", 0},
                      {"seed", 9},
                      {"start_save", ""},
                      {"input", p.recording},
                      {"frames", p.frames},
                      {"score", p.score},
                      {"final", true}};
            auto r =
                c.Post("/v1/post", {{"Authorization", "Bearer " + players[i].token}}, body.dump(), "application/json");
            // The order of the tests matters: the body is parsed only once there is an answer with
            // status 202. A session that is not queued would make the rate meaningless, so the
            // measure ends.
            if (!r || r->status != 202 || json::parse(r->body)["status"] != "queued") {
                std::fprintf(stderr, "leaderboard_bench: the post was not queued: %s\n", r ? r->body.c_str() : "-");
                return f;
            }
        }
        int verified = 0;
        // Players are waited for in turn. One verified while an earlier one was awaited costs a
        // single request, so the order hardly affects the total.
        for (const Player& pl : players) {
            for (;;) {
                json r = json::parse(c.Get(("/v1/rank?player=" + pl.id).c_str())->body);
                if (r["status"] == "verified") {
                    ++verified;
                    break;
                }
                // Any status other than these two ends the measure, as waiting on it could go on
                // for ever.
                if (r["status"] != "queued") {
                    std::fprintf(stderr, "leaderboard_bench: a session came back %s\n", r.dump().c_str());
                    return f;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        f.vps = verified / s;
        // The last figure compares replay with play at 60 frames a second. With 8 sessions of 3000
        // frames in 4 s, the rate is 2 per second, each session is 50 s of play, and the result is
        // 100 x real time.
        std::printf(
            "verify (%s): %d sessions of %lld frames (%.0f s of play, %lld LOOMINATIS) in %.2f s on cpu %d: "
            "%.2f sessions/s, %.0f x real time\n",
            kind.c_str(), verified, static_cast<long long>(p.frames), p.frames / 60.0, static_cast<long long>(p.score),
            s, cpu, f.vps, f.vps * p.frames / 60.0);
    }

    // 2. Posts held by a service that only stores them.
    {
        const std::string db = db_for("posts");
        if (db.empty()) return f;
        Service svc;
        // No pinning here, so the service shares the machine's cores with the client threads.
        start(svc, {service, "0", "--quiet", "--workers", "0", "--db", db, "--rate-signin", "100000:100000",
                    "--rate-post", "100000:100000", "--rate-address", "100000:100000"});
        if (svc.port <= 0) return f;
        // Shared by all clients. fetch_sub returns the value before the subtraction, so a budget
        // of 2 yields 2, 1 and then 0, and two posts go out.
        std::atomic<int> budget{max_posts};
        std::mutex mu;
        std::vector<double> ms;
        std::atomic<int> failed{0};
        // The deadline and the clock are set before the threads start, so each client's sign-in
        // counts in the measured time.
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        auto t0 = Clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < clients; ++t) {
            threads.emplace_back([&, t] {
                httplib::Client c("127.0.0.1", svc.port);
                Player pl = sign_in(c);
                // Each thread gathers its times privately and takes the lock once at its end, so
                // the clients do not wait for one another between posts.
                std::vector<double> mine;
                // Ten seconds of taps: what the game sends with each of its posts.
                std::string chunk;
                for (int k = 0; k < 60; ++k) chunk += std::to_string(k * 10) + " tap 0 300 500\n";
                for (int k = 0; Clock::now() < until && budget.fetch_sub(1) > 0; ++k) {
                    // One session per client grows chunk by chunk. frames is the running total,
                    // not the chunk's length: 600 after the first post and 1800 at k = 2.
                    json body{{"player", pl.id}, {"build", build}, {"session", hex32(2, t)},  {"seq", k},
                              {"seed", 9},       {"input", chunk}, {"frames", 600 * (k + 1)}, {"score", k},
                              {"final", false}};
                    // Only the first chunk carries the starting save; the service accepts later
                    // ones without the field.
                    if (k == 0) body["start_save"] = "";
                    auto a = Clock::now();
                    auto r =
                        c.Post("/v1/post", {{"Authorization", "Bearer " + pl.token}}, body.dump(), "application/json");
                    // Refused posts are timed too, so they count in the rate and the percentiles
                    // as well as in failed.
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
                    if (!r || r->status != 202) ++failed;
                }
                std::lock_guard lock(mu);
                ms.insert(ms.end(), mine.begin(), mine.end());
            });
        }
        for (auto& th : threads) th.join();
        double s = std::chrono::duration<double>(Clock::now() - t0).count();
        std::sort(ms.begin(), ms.end());
        f.pps = ms.size() / s;
        f.p50 = ms.empty() ? 0 : ms[ms.size() / 2];
        // With 200 sorted times this takes index 198, the second slowest.
        f.p99 = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        std::printf(
            "posts (%s): %zu posts of %d clients in %.2f s (%d refused): %.0f posts/s, median %.2f ms, "
            "p99 %.2f ms\n",
            kind.c_str(), ms.size(), clients, s, failed.load(), f.pps, f.p50, f.p99);
    }
    f.ok = true;
    return f;
}

// A new database on the PostgreSQL server `base` (a libpq conninfo without dbname), or empty.
std::string new_pg_database(const std::string& base, const std::string& name) {
    // The connection goes to the maintenance database because a database cannot be dropped or
    // created from within itself.
    PGconn* c = PQconnectdb((base + " dbname=postgres").c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PQsetNoticeProcessor(
            c, [](void*, const char*) {}, nullptr);  // "does not exist, skipping"
        // Clears what an earlier run left under this name. Its result is not tested: if the old
        // database stays, the CREATE below fails and reports it.
        PGresult* r = PQexec(c, ("DROP DATABASE IF EXISTS " + name).c_str());
        PQclear(r);
        // Sent as a call of its own, since PostgreSQL refuses CREATE DATABASE inside a transaction
        // and several statements in one PQexec form one.
        r = PQexec(c, ("CREATE DATABASE " + name).c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) std::fprintf(stderr, "leaderboard_bench: %s", PQresultErrorMessage(r));
        PQclear(r);
    } else {
        std::fprintf(stderr, "leaderboard_bench: cannot reach PostgreSQL: %s", PQerrorMessage(c));
    }
    // libpq needs this even after a failed connection, to free the object.
    PQfinish(c);
    return ok ? "postgres:" + base + " dbname=" + name : "";
}

}  // namespace

int main(int argc, char** argv) {
    std::string service, runner, postgres;
    int sessions = 8, clients = 8, seconds = 5, max_posts = 20000, cpu = -1;
    // Flags are read in pairs of name and value. An unknown name is skipped with its value, and a
    // last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--service")
            service = v;
        else if (a == "--runner")
            runner = v;
        else if (a == "--postgres")
            postgres = v;
        else if (a == "--sessions")
            sessions = std::clamp(std::stoi(v), 1, 200);
        else if (a == "--clients")
            clients = std::clamp(std::stoi(v), 1, 64);
        else if (a == "--seconds")
            seconds = std::clamp(std::stoi(v), 1, 60);
        else if (a == "--posts")
            max_posts = std::clamp(std::stoi(v), 1, 1000000);
        else if (a == "--cpu")
            cpu = std::stoi(v);
    }
    if (service.empty() || runner.empty()) {
        std::fprintf(stderr,
                     "usage: leaderboard_bench --service BIN --runner BIN [--postgres CONNINFO] [--sessions N] "
                     "[--clients C] [--seconds S] [--posts P] [--cpu K]\n");
        return 2;
    }
    // By default the last core is used, number 7 on a machine with 8.
    if (cpu < 0) cpu = static_cast<int>(std::thread::hardware_concurrency()) - 1;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char tmpl[] = "/tmp/lbbench.XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const fs::path dir = tmpl;
    std::printf("load before: %s\n", load().c_str());

    Played p = play(runner, dir / "play");
    const std::string build = build_of(service);
    if (p.recording.empty() || build.empty()) {
        std::fprintf(stderr, "leaderboard_bench: could not record a session or find the build id\n");
        return 1;
    }
    // Each name becomes a new file in the temporary folder, so both measures start on an empty
    // store.
    const Figures lite = measure(
        "sqlite", [&](const std::string& n) { return "sqlite:" + (dir / n).string(); }, service, p, build, sessions,
        clients, seconds, max_posts, cpu);
    if (!lite.ok) return 1;
    Figures pg;
    if (!postgres.empty()) {
        // The same load, the same run: the two stores side by side under the same machine.
        pg = measure(
            "postgres", [&](const std::string& n) { return new_pg_database(postgres, "lbbench_" + n); }, service, p,
            build, sessions, clients, seconds, max_posts, cpu);
        if (!pg.ok) return 1;
    }
    std::printf("load after: %s\n", load().c_str());
    std::error_code ec;
    // By now both measures have returned and their services have ended, so none still has a file
    // open here. A failed removal does not change the result.
    fs::remove_all(dir, ec);
    if (pg.ok)
        std::printf("leaderboard on postgres: %.2f verified sessions/s per core, %.0f posts/s, p99 %.1f ms\n", pg.vps,
                    pg.pps, pg.p99);
    std::printf("leaderboard: %.2f verified sessions/s per core, %.0f posts/s, p99 %.1f ms\n", lite.vps, lite.pps,
                lite.p99);
    return 0;
}
