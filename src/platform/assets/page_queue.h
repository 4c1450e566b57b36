// PageQueue: the atlas pages, decoded when taken or, once allowed, ahead of their use on worker
// threads. Workers take the pages in order and stop while `max_ready` decoded pages wait
// to be taken (each is a full RGBA copy); the renderer takes them, uploads them and frees them.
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
    // begun it. Each page is taken once; a second take gives an empty result with an error.
    Result take(int page);
    // Lets pages 0 .. count-1 be decoded ahead, starting `workers` threads on the first call
    // (none: they are taken one by one through next_ready). A smaller count than before changes
    // nothing.
    void allow(int count, int workers);
    // A page among the allowed ones to take next (decoded, or with no workers the next one not
    // taken yet); -1 when there is none.
    int next_ready();
    bool all_taken();

private:
    enum class State { queued, decoding, ready, taken };
    void work();
    std::size_t next_queued() const;  // the first allowed page still queued; size() when none

    std::vector<std::string> files_;
    std::vector<State> state_;
    std::vector<Result> results_;
    int max_ready_, ready_ = 0;
    std::size_t allowed_ = 0;
    bool started_ = false, stop_ = false;
    std::mutex m_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};
