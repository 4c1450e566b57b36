// A verification worker: takes jobs from the store, replays them through a verifier, records the
// verdicts. Any number of them may run, in this process or others, on one database.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "store.h"
#include "verifier.h"

namespace lb {

struct WorkerSettings {
    std::string name;                // unique among the workers of a database
    std::int64_t lease_ms = 120000;  // a job held longer than this by a silent worker is taken again
    int idle_ms = 50;                // the pause when the queue is empty
    Limits limits;
};

class Worker {
  public:
    Worker(Store& store, Verifier& verifier, WorkerSettings s) : store_(store), verifier_(verifier), s_(std::move(s)) {}
    // Takes and settles one job; false when there was none to take.
    bool run_one();
    // Runs jobs until `stop`; a database error is reported once and tried again a little later.
    void run(const std::atomic<bool>& stop);

  private:
    Store& store_;
    Verifier& verifier_;
    WorkerSettings s_;
};

std::int64_t clock_ms();

}  // namespace lb
