// PageQueue: one lock guards every page's state; the decoding itself runs outside it.
#include "platform/assets/page_queue.h"

#include <algorithm>
#include <system_error>

// Moves each page through the states queued, decoding, ready and taken. want() puts a page in
// order_ and starts the threads, work() decodes the first queued one into results_, and take()
// hands it over and frees its place under max_ready_. A page still queued goes straight to taken,
// and put_back() makes a taken one queued again. Every change of state happens with m_ held, and
// changed_ wakes both idle workers and a take() waiting for its page.
PageQueue::PageQueue(std::vector<std::string> files, int max_ready)
    : files_(std::move(files)),
      state_(files_.size(), State::queued),
      results_(files_.size()),
      max_ready_(std::max(1, max_ready)) {
    order_.reserve(files_.size());
}

void PageQueue::start(int workers) {
    if (started_) return;
    started_ = true;
    for (int i = 0; i < workers && i < static_cast<int>(files_.size()); ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {  // NOTE: no threads to be had: taking decodes instead
            break;
        }
    }
}

void PageQueue::want(int page, int workers) {
    std::lock_guard lock(m_);
    if (page < 0 || page >= static_cast<int>(files_.size())) return;
    // A page asked for twice keeps its first place in the order.
    if (state_[static_cast<std::size_t>(page)] != State::taken &&
        std::find(order_.begin(), order_.end(), page) == order_.end())
        order_.push_back(page);
    changed_.notify_all();
    start(workers);
}

void PageQueue::put_back(int page) {
    std::lock_guard lock(m_);
    if (page < 0 || page >= static_cast<int>(files_.size())) return;
    auto& s = state_[static_cast<std::size_t>(page)];
    if (s == State::taken) s = State::queued;
}

PageQueue::~PageQueue() {
    {
        // Set under the lock, so that a worker between testing stop_ and falling asleep cannot
        // miss the wake-up.
        std::lock_guard lock(m_);
        stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
}

std::size_t PageQueue::next_queued() const {
    for (int p : order_)
        if (state_[static_cast<std::size_t>(p)] == State::queued) return static_cast<std::size_t>(p);
    return state_.size();
}

void PageQueue::work() {
    std::unique_lock lock(m_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || (ready_ < max_ready_ && next_queued() < state_.size()); });
        if (stop_) return;
        const std::size_t p = next_queued();
        state_[p] = State::decoding;
        lock.unlock();
        Result r;
        if (!load_page(files_[p], r.image, &r.error)) r.image = {};
        lock.lock();
        results_[p] = std::move(r);
        state_[p] = State::ready;
        ++ready_;
        changed_.notify_all();
    }
}

PageQueue::Result PageQueue::take(int page) {
    std::unique_lock lock(m_);
    if (page < 0 || page >= static_cast<int>(files_.size())) return {{}, "no atlas page " + std::to_string(page)};
    const auto p = static_cast<std::size_t>(page);
    if (state_[p] == State::taken) return {{}, files_[p] + ": already taken"};
    std::erase(order_, page);
    // Not left to the workers: while max_ready_ pages wait, none of them would begin this one and
    // the wait would not end. Marking it taken before unlocking keeps workers and other takes off
    // it.
    if (state_[p] == State::queued) {
        state_[p] = State::taken;
        lock.unlock();
        Result r;
        if (!load_page(files_[p], r.image, &r.error)) r.image = {};
        return r;
    }
    changed_.wait(lock, [&] { return state_[p] == State::ready; });
    state_[p] = State::taken;
    --ready_;
    Result r = std::move(results_[p]);
    // A move leaves the old w and h behind, so the whole slot is reset.
    results_[p] = {};
    changed_.notify_all();  // a worker held back by max_ready may go on
    return r;
}

int PageQueue::next_ready() {
    std::lock_guard lock(m_);
    // Without workers nothing ever becomes ready, so the first wanted page still queued is offered
    // and take() decodes it.
    const State want = workers_.empty() ? State::queued : State::ready;
    for (int p : order_)
        if (state_[static_cast<std::size_t>(p)] == want) return p;
    return -1;
}
