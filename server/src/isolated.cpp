// The child process of a replay: spawned, fed, read and, at its deadline, killed.
#include "isolated.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <new>
#include <nlohmann/json.hpp>

// Runs a replay in a child process, so that a crash or a runaway replay costs only that child. The
// parent's verify sends the claim and its limits as one JSON object to the child's standard input,
// collects the answer from its standard output and reaps it. The child's run_verify_child lowers
// its own resource limits, runs the inner verifier and writes the verdict as JSON. Both sides name
// outcomes through kOutcomes, and the end of each stream marks the end of its message.
extern char** environ;

namespace lb {
namespace {

using nlohmann::json;
using Steady = std::chrono::steady_clock;

// 64 << 20 is 67,108,864 bytes; a child that writes more is killed, which bounds the parent's
// memory.
constexpr std::size_t kMaxVerdict = 64u << 20;

const std::pair<Outcome, const char*> kOutcomes[] = {
    {Outcome::Verified, "verified"},  {Outcome::Differs, "differs"},  {Outcome::Console, "console"},
    {Outcome::BadInput, "bad_input"}, {Outcome::TooLong, "too_long"}, {Outcome::UnknownBuild, "unknown_build"},
};

Verdict failed(Outcome o, std::string why) {
    Verdict v;
    v.outcome = o;
    v.reason = std::move(why);
    return v;
}

Verdict read_verdict(const std::string& text) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("outcome") || !j["outcome"].is_string())
        return failed(Outcome::BadInput, "the replay gave no verdict");
    // Starts as bad input, so a name that is not in the table can't pass for another outcome.
    Verdict v = failed(Outcome::BadInput, "the replay gave an unknown verdict");
    for (auto [o, name] : kOutcomes)
        if (j["outcome"] == name) v.outcome = o;
    v.score = j.value("score", std::int64_t{0});
    v.end_save = j.value("end_save", std::string());
    v.reason = j.value("reason", std::string());
    return v;
}

// Owns one descriptor. reset sets it to -1, so a second close can't hit a number the system has
// since given to something else.
struct Fd {
    int fd = -1;
    ~Fd() { reset(); }
    void reset() {
        if (fd >= 0) close(fd);
        fd = -1;
    }
};

}  // namespace

Verdict IsolatedVerifier::verify(const Claim& c, const Limits& l) {
    // Rounds up past the wall limit: 2500 ms gives 2 + 1 = 3 seconds. The parent's deadline thus
    // normally comes first, and the CPU limit still stops a child whose parent is gone.
    const std::int64_t cpu = iso_.wall_ms / 1000 + 1;
    std::string in = json{
        {"build", c.build},
        {"start_save", c.start_save},
        {"input", c.input},
        {"seed", c.seed},
        {"frames", c.frames},
        {"score", c.score},
        {"max_frames", l.max_frames},
        {"max_input_bytes", l.max_input_bytes},
        {"memory_bytes", iso_.memory_bytes},
        {"cpu_seconds",
         cpu}}.dump();
    int to[2], from[2];
    // O_CLOEXEC keeps these ends out of other children that may be started at the same moment; a
    // stray copy of a write end would hold back the end of the stream.
    if (pipe2(to, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    Fd to_r{to[0]}, to_w{to[1]};
    if (pipe2(from, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    Fd from_r{from[0]}, from_w{from[1]};

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The copies made by dup2 don't carry the close-on-exec flag, so 0 and 1 stay open in the
    // child while everything from 3 up is closed.
    posix_spawn_file_actions_adddup2(&fa, to_r.fd, 0);
    posix_spawn_file_actions_adddup2(&fa, from_w.fd, 1);
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    std::vector<char*> argv;
    for (const std::string& a : iso_.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw std::runtime_error(std::string("cannot start the replay: ") + std::strerror(rc));
    // The parent must drop the child's ends. With from_w still open here, the read below would
    // never see the end of the output.
    to_r.reset();
    from_w.reset();
    // Both pipes are served by one loop. A blocking write of a large claim could stall while the
    // child waits for its own output to be read, and the deadline would go unnoticed.
    fcntl(to_w.fd, F_SETFL, O_NONBLOCK);
    fcntl(from_r.fd, F_SETFL, O_NONBLOCK);

    const auto deadline = Steady::now() + std::chrono::milliseconds(iso_.wall_ms);
    std::string out;
    std::size_t sent = 0;
    bool timed_out = false, too_big = false;
    char buf[65536];
    while (from_r.fd >= 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        if (left <= 0) {
            timed_out = true;
            break;
        }
        pollfd fds[2] = {{from_r.fd, POLLIN, 0}, {to_w.fd, POLLOUT, 0}};
        // Waits at most a second, or less when the deadline is nearer: with 300 ms left it waits
        // 300. Once the claim is sent, only the output is watched.
        int n = poll(fds, to_w.fd >= 0 ? 2 : 1, static_cast<int>(std::min<std::int64_t>(left, 1000)));
        if (n < 0 && errno != EINTR) break;
        if (to_w.fd >= 0 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t w = write(to_w.fd, in.data() + sent, in.size() - sent);
            if (w > 0) sent += static_cast<std::size_t>(w);
            if (w < 0 && errno != EAGAIN && errno != EINTR) sent = in.size();  // the child stopped reading
            // Closing the pipe is what tells the child that the claim is complete, as it reads to
            // the end of its input.
            if (sent == in.size()) to_w.reset();
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            ssize_t r = read(from_r.fd, buf, sizeof buf);
            if (r > 0) out.append(buf, static_cast<std::size_t>(r));
            // End of stream or a real read error ends the loop; a read that would block or was
            // interrupted is tried again.
            if (r == 0 || (r < 0 && errno != EAGAIN && errno != EINTR)) from_r.reset();
            if (out.size() > kMaxVerdict) {
                too_big = true;
                break;
            }
        }
    }
    if (timed_out || too_big) kill(pid, SIGKILL);
    int status = 0;
    // Waits in every case, killed or not, so that no zombie is left; an interrupted wait is
    // repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timed_out) return failed(Outcome::TooLong, "the replay took longer than a replay may");
    if (too_big) return failed(Outcome::BadInput, "the replay's verdict was too large");
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        // The CPU limit can show up as either signal, so both count as running too long.
        if (sig == SIGXCPU || sig == SIGKILL)
            return failed(Outcome::TooLong, "the replay took longer than a replay may");
        return failed(Outcome::BadInput, "the replay stopped with signal " + std::to_string(sig));
    }
    return read_verdict(out);
}

// The child's side of verify. It returns 0 once the verdict is written, 3 when a limit could not
// be set and 4 when the output failed. After a 3 nothing has been written, which read_verdict
// reports as bad input.
int run_verify_child(Verifier& inner, std::size_t memory_bytes, std::int64_t cpu_seconds, std::istream& in,
                     std::ostream& out) {
    auto lower = [](int what, rlim_t v) {
        // Soft and hard limit are lowered together, so an unprivileged replay can't raise them
        // again.
        rlimit r{v, v};
        return setrlimit(what, &r) == 0;
    };
    lower(RLIMIT_CORE, 0);
    // Set before any input is read, so parsing the claim counts too.
    if (cpu_seconds > 0 && !lower(RLIMIT_CPU, static_cast<rlim_t>(cpu_seconds))) return 3;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json j = json::parse(text, nullptr, false);
    text.clear();
    text.shrink_to_fit();
    Verdict v;
    try {
        if (j.is_discarded() || !j.is_object()) throw std::invalid_argument("no claim");
        // The claim may only tighten a nonzero limit of the child: 512 MiB here and 256 MiB asked
        // gives 256. If either is 0, no limit is set.
        std::size_t mem = std::min(memory_bytes, j.at("memory_bytes").get<std::size_t>());
        if (mem > 0 && !lower(RLIMIT_AS, static_cast<rlim_t>(mem))) return 3;
        Claim c{j.at("build").get<std::string>(),   j.at("start_save").get<std::string>(),
                j.at("input").get<std::string>(),   j.at("seed").get<std::uint64_t>(),
                j.at("frames").get<std::int64_t>(), j.at("score").get<std::int64_t>()};
        Limits l{j.at("max_frames").get<std::int64_t>(), j.at("max_input_bytes").get<std::size_t>()};
        // c and l hold their own copies, so the parsed document is freed to leave its memory to
        // the replay.
        j = nullptr;
        v = inner.verify(c, l);
    } catch (const std::bad_alloc&) {
        // Under RLIMIT_AS an allocation past the limit fails, which C++ code sees as bad_alloc.
        v = failed(Outcome::TooLong, "the replay needed more memory than a replay may have");
    } catch (const std::exception& e) {
        v = failed(Outcome::BadInput, std::string("the replay could not read its claim: ") + e.what());
    }
    const char* name = "bad_input";
    for (auto [o, n] : kOutcomes)
        if (o == v.outcome) name = n;
    // The replace handler swaps invalid UTF-8 for a substitute character; the default would throw
    // here, outside the try, and no verdict would be written.
    out << json{{"outcome", name}, {"score", v.score}, {"end_save", v.end_save}, {"reason", v.reason}}.dump(
        -1, ' ', false, json::error_handler_t::replace);
    out.flush();
    return out ? 0 : 4;
}

}  // namespace lb
