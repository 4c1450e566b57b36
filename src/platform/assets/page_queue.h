// PageQueue: the atlas pages, decoded when taken or, once wanted, ahead of their use on worker
// threads. Workers decode the wanted pages in the order they were asked for and stop while
// `max_ready` decoded pages wait to be taken (each is a full RGBA copy); the renderer takes them,
// uploads them and frees them. A page the renderer let go is put back, to be wanted or taken again.
// With no workers (a browser without threads) each page is decoded when it is taken.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/page_file.h"

class PageQueue {
  public:
    struct Result {
        PageImage image;    // empty when it failed
        std::string error;  // why it failed
    };
    explicit PageQueue(std::vector<std::string> files, int max_ready = 4);
    ~PageQueue();
    PageQueue(const PageQueue&) = delete;
    PageQueue& operator=(const PageQueue&) = delete;

    // Page `page`, decoded: waits for the worker decoding it, or decodes it here when none has
    // begun it. A page is taken once until it is put back; another take gives an empty result with
    // an error.
    Result take(int page);
    // Lets page `page` be decoded ahead, after those asked for before it, starting `workers`
    // threads on the first call (none: pages are taken one by one through next_ready). A page
    // asked for already, or taken, changes nothing.
    void want(int page, int workers);
    // A page taken and let go since: it may be wanted or taken again. Not wanted until asked.
    void put_back(int page);
    // A page among the wanted ones to take next (decoded, or with no workers the next one not
    // taken yet); -1 when there is none.
    int next_ready();

  private:
    enum class State { queued, decoding, ready, taken };
    void work();
    void start(int workers);          // the workers, once; the lock held
    std::size_t next_queued() const;  // the first wanted page still queued; size() when none

    std::vector<std::string> files_;
    std::vector<State> state_;
    std::vector<Result> results_;
    std::vector<int> order_;  // the wanted pages not taken yet, in the order they were asked for
    int max_ready_, ready_ = 0;
    bool started_ = false, stop_ = false;
    std::mutex m_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};
