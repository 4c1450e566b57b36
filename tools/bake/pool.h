// A tiny work pool: runs job(i) for i in 0..n-1 on every core. Jobs write only their own slot, so the
// result never depends on which thread ran what.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace bake {

// Worker count: the cores available, or FIZZARO_BAKE_JOBS when set (1 makes debugging easy).
int worker_count();

template <class Job>
void parallel_for(std::size_t n, Job&& job) {
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t i = next++; i < n; i = next++) job(i);
    };
    const std::size_t k = std::min<std::size_t>(n, static_cast<std::size_t>(worker_count()));
    std::vector<std::thread> threads;
    for (std::size_t t = 1; t < k; ++t) threads.emplace_back(run);
    run();
    for (auto& t : threads) t.join();
}

}  // namespace bake
