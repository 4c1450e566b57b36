// The worker loop. The verifier is trusted to bound its own time (isolated.h does, with a child
// process); the lease lets another worker take over a job whose worker died.
#include "worker.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace lb {

std::int64_t clock_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool Worker::run_one() {
    auto job = store_.claim(s_.name, verifier_.build_id(), clock_ms(), s_.lease_ms);
    if (!job) return false;
    Work w = store_.prepare(*job, s_.name, clock_ms());
    if (w.step != Work::Step::Run) return true;
    Verdict v = verifier_.verify(w.claim, s_.limits);
    store_.finish(*job, s_.name, v, clock_ms());
    return true;
}

void Worker::run(const std::atomic<bool>& stop) {
    std::string last_error;
    while (!stop.load()) {
        bool busy = false;
        try {
            busy = run_one();
            last_error.clear();
        } catch (const std::exception& e) {
            if (last_error != e.what()) std::fprintf(stderr, "leaderboard: worker %s: %s\n", s_.name.c_str(), e.what());
            last_error = e.what();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (!busy) std::this_thread::sleep_for(std::chrono::milliseconds(s_.idle_ms));
    }
}

}  // namespace lb
