// fizzaro-leaderboard [PORT] [--db SETTING] [--workers N] [--worker] [--threads N] [--wall-seconds S]
//   [--memory-mib M] [--rate-address R:B] [--rate-signin R:B] [--rate-post R:B] [--allow-origins LIST]
//   [--quiet] [--build-id]
// Listens on 127.0.0.1 only. The database setting comes from --db, else FIZZARO_LEADERBOARD_DB,
// else an SQLite file in the data folder; it is never printed (a conninfo may hold a password).
#include "service.h"

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "api.h"
#include "crypto.h"
#include "fizzaro_settings.h"
#include "isolated.h"
#include "store.h"
#include "worker.h"

namespace lb {
namespace {

// Turns the command line into one of four runs: a replay child, a build printout, workers alone,
// or the HTTP server with its workers. For the last two, run_service opens the stores before it
// starts a thread, and the workers share one verifier and one stop flag. A waiter thread takes
// SIGINT or SIGTERM, sets the flag and stops the server; then the workers are joined, and the
// waiter last.
struct Options {
    int port = 8642;
    std::string db;
    int workers = 1, threads = 8;
    bool worker_only = false, child = false, print_build = false;
    std::int64_t wall_s = 60, memory_mib = 1024;
    ApiSettings api;
};

// A variable set to nothing counts as unset. With only HOME=/home/u the result is
// sqlite:/home/u/.local/share/fizzaro/leaderboard; with none set the path is relative to the
// working directory.
std::string default_db() {
    if (const char* env = std::getenv("FIZZARO_LEADERBOARD_DB"); env && *env) return env;
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::filesystem::path(h) / ".local" / "share";
    else
        base = ".";
    return "sqlite:" + (base / "fizzaro" / "leaderboard").string();
}

// The limit of 12 digits keeps stoll from overflowing, and the digit check refuses signs and
// spaces. A number out of range is still written to `out`, so only the return value tells whether
// it may be used.
bool whole(const std::string& s, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoll(s);
    return out >= lo && out <= hi;
}

// False with a line on stderr for a bad flag.
bool parse(int argc, char** argv, Options& o) {
    std::string error;
    if (!parse_origins(settings::leaderboard_origins, o.api.origins, error)) {
        std::fprintf(stderr, "fizzaro-leaderboard: the built-in %s\n", error.c_str());
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` past the value it takes, so the loop does not read that value as a flag.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        std::int64_t n = 0;
        bool ok = true;
        if (a == "--db") {
            ok = value(o.db);
        } else if (a == "--workers") {
            ok = value(v) && whole(v, 0, 256, n);
            // After a refused value `n` may be 0 or out of range; the check at the end of the loop
            // body returns before anyone uses the option.
            o.workers = static_cast<int>(n);
        } else if (a == "--threads") {
            ok = value(v) && whole(v, 1, 256, n);
            o.threads = static_cast<int>(n);
        } else if (a == "--wall-seconds") {
            ok = value(v) && whole(v, 1, 86400, o.wall_s);
        } else if (a == "--memory-mib") {
            ok = value(v) && whole(v, 16, 1 << 20, o.memory_mib);
        } else if (a == "--rate-address") {
            ok = value(v) && parse_rate(v, o.api.per_address);
        } else if (a == "--rate-signin") {
            ok = value(v) && parse_rate(v, o.api.sign_ins);
        } else if (a == "--rate-post") {
            ok = value(v) && parse_rate(v, o.api.posts);
        } else if (a == "--allow-origins") {
            std::string error;
            ok = value(v) && parse_origins(v, o.api.origins, error);
            // A bad list gives two lines on stderr: the reason here, then the general one below.
            if (!error.empty()) std::fprintf(stderr, "fizzaro-leaderboard: %s\n", error.c_str());
        } else if (a == "--worker") {
            o.worker_only = true;
        } else if (a == "--build-id") {
            o.print_build = true;
        } else if (a == "--verify-child") {
            // The service passes this flag to itself, through the arguments in Isolation.
            o.child = true;
        } else if (a == "--quiet") {
            o.api.log = false;
        } else if (a[0] != '-' && whole(a, 0, 65535, n)) {
            // Port 0 is accepted and later means any free port.
            o.port = static_cast<int>(n);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "fizzaro-leaderboard: bad flag %s (see server/README.md)\n", a.c_str());
            return false;
        }
    }
    if (o.db.empty()) o.db = default_db();
    return true;
}

// The link names the running binary whatever the working directory; where it cannot be read,
// argv[0] has to do.
std::string self_exe(const char* argv0) {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : p.string();
}

std::unique_ptr<Store> open_store(const Options& o, const Limits& limits) {
    return std::make_unique<Store>(open_db(o.db), limits);
}

}  // namespace

int run_service(int argc, char** argv, MakeVerifier make) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    auto game = make();
    // Comes before anything that prints or opens the database, because the child's standard output
    // carries the verdict.
    if (o.child) return run_verify_child(*game, 0, 0, std::cin, std::cout);
    if (o.print_build) {
        std::printf("%s\n", game->build_id().c_str());
        return 0;
    }

    // NOTE: a replay child that dies while we write its claim must not take the service with it.
    signal(SIGPIPE, SIG_IGN);
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Threads inherit this mask, so it must be set before the first one starts; otherwise a stop
    // signal could end the process instead of reaching sigwait.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    Limits limits;
    // With the defaults, 60 s becomes 60000 ms and 1024 MiB shifted by 20 becomes 1073741824
    // bytes.
    Isolation iso{{self_exe(argv[0]), "--verify-child"}, o.wall_s * 1000, static_cast<std::size_t>(o.memory_mib) << 20};
    IsolatedVerifier verifier(game->build_id(), iso);
    std::atomic<bool> stop{false};
    httplib::Server server;
    StorePool pool;
    std::vector<std::unique_ptr<Store>> worker_stores;
    try {
        // The tables exist before any other store is opened. The server keeps this store as the
        // first in its pool, so the loop below starts at 1; a worker-only run drops it.
        auto first = open_store(o, limits);
        first->create_schema();
        if (!o.worker_only) {
            pool.add(std::move(first));
            for (int i = 1; i < o.threads; ++i) pool.add(open_store(o, limits));
        }
        // --worker with --workers 0 still gets one worker, which the later use of worker_stores[0]
        // relies on.
        for (int i = 0; i < std::max(o.workers, o.worker_only ? 1 : 0); ++i)
            worker_stores.push_back(open_store(o, limits));
    } catch (const std::exception& e) {
        // No thread runs yet, so returning needs no join.
        std::fprintf(stderr, "fizzaro-leaderboard: %s\n", e.what());
        return 1;
    }
    std::vector<std::thread> workers;
    const std::string host = random_hex(4);
    for (std::size_t i = 0; i < worker_stores.size(); ++i) {
        WorkerSettings ws;
        // Jobs are settled by worker name, so names must differ between processes and machines
        // that share a database.
        ws.name = "w" + host + "-" + std::to_string(getpid()) + "-" + std::to_string(i);
        // The default gives 2 * 60000 + 10000 = 130000 ms. A running job older than this may be
        // claimed by another worker, so the lease must outlast a replay's wall time.
        ws.lease_ms = 2 * iso.wall_ms + 10000;
        ws.limits = limits;
        // The settings are copied because `ws` ends with each turn of the loop; the store stays
        // owned by worker_stores, which outlives the joined threads.
        workers.emplace_back(
            [&stop, &verifier, ws, s = worker_stores[i].get()] { Worker(*s, verifier, ws).run(stop); });
    }
    std::thread waiter([&] {
        int sig = 0;
        sigwait(&stop_signals, &sig);
        stop = true;
        server.stop();
    });

    int rc = 0;
    if (o.worker_only) {
        std::printf("leaderboard worker on %s, build %s\n", std::string(worker_stores[0]->db().kind()).c_str(),
                    verifier.build_id().c_str());
        std::fflush(stdout);
        // Blocks until the waiter has set the stop flag.
        for (auto& t : workers) t.join();
    } else {
        o.api.build = verifier.build_id();
        mount_api(server, pool, o.api);
        int threads = o.threads;
        // One HTTP thread for each store in the pool; the server owns the queue returned here.
        server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
        int port = o.port;
        // Binding apart from listening makes the real port known in time to print it, also when
        // port 0 was asked for.
        bool bound =
            port == 0 ? (port = server.bind_to_any_port("127.0.0.1")) > 0 : server.bind_to_port("127.0.0.1", port);
        if (!bound) {
            std::fprintf(stderr, "fizzaro-leaderboard: cannot listen on 127.0.0.1:%d\n", o.port);
            rc = 1;
        } else {
            std::printf("leaderboard on http://127.0.0.1:%d/\n", port);
            std::fflush(stdout);
            if (!server.listen_after_bind()) rc = 1;
        }
        // Also covers a failed bind or a server that ended without a signal, where the waiter has
        // not set the flag.
        stop = true;
        for (auto& t : workers) t.join();
    }
    // Wakes the waiter when the server stopped on its own (the signal stays blocked otherwise).
    kill(getpid(), SIGTERM);
    // If a signal already ended the waiter, the extra SIGTERM stays blocked and pending, so `rc`
    // still reaches the caller.
    waiter.join();
    return rc;
}

}  // namespace lb
