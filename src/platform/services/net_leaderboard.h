// NetLeaderboard: the leaderboard service of a build given a leaderboard URL. It signs in
// anonymously once (the token is kept in the data folder, readable by the player alone, never
// logged) and sends every score post with the input recorded since the post before, so that the
// service can replay the session and rank only what the input reaches. The frame loop never waits
// for it: the game's side only queues (into reserved room), and the sending, with its timeouts and
// retries, runs on a thread of its own. Posts the service has not taken stay queued, in order; at
// quit they go to the data folder and are sent at the next start, which also finishes a session
// that ended without its last post (a kill).
//   NetLeaderboard lb(url, sender_files, transport, open_url);   (sender_files: its own Files)
//   lb.begin_session(session_id, seed, start_save);
//   each frame, after it ran: if (lb.take_due()) lb.post(lb.spare_buffer() swapped with the lines, frames, score)
//   at quit: lb.finish(input, frames, score); lb.shutdown(budget);
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/services/services.h"

// One blocking HTTP POST of a JSON body, made on the sender's thread. `abort` turns true when the
// app ends: a transport that is waiting gives up soon after.
class HttpTransport {
  public:
    struct Reply {
        int status = 0;     // 0: no answer (refused, timed out, aborted)
        std::string body;   // the answer's body, cut at a size the transport chooses
        std::string error;  // why there was no answer
    };
    virtual ~HttpTransport() = default;
    virtual Reply post(const std::string& url, const std::string& bearer, const std::string& json_body,
                       const std::atomic<bool>& abort) = 0;
};

// The same POST made without waiting, for a platform whose one thread must not block (the browser):
// start() sends it, poll() says once it has its reply. One request at a time.
class HttpFetcher {
  public:
    virtual ~HttpFetcher() = default;
    virtual void start(const std::string& url, const std::string& bearer, const std::string& json_body) = 0;
    virtual bool poll(HttpTransport::Reply& reply) = 0;
};

// A score post as the service receives it.
struct ScorePost {
    std::string build;     // the build the session was played on
    std::string session;   // 32 hex digits, one per run of the app
    std::int64_t seq = 0;  // 0, 1, 2 ... within the session
    std::uint64_t seed = 0;
    std::string start_save;  // the save at the session's start, with seq 0 only
    std::string input;       // the input script's lines since the post before
    std::int64_t frames = 0, score = 0;
    bool final = false;  // the session's last post
};

class NetLeaderboard final : public Leaderboard {
  public:
    static constexpr const char* kTokenFile = "leaderboard-token.json";
    static constexpr const char* kPendingFile = "leaderboard-pending.json";

    // `url` without its trailing slash; `files` is used on the sender's thread only (give it a
    // Files of its own over the data folder); `open_url` opens the board's page.
    NetLeaderboard(std::string url, Files& files, HttpTransport& transport,
                   std::function<void(const std::string&)> open_url);
    // Without a thread: the sending is done by pump(), once a frame, on the game's thread; `files`
    // may then be the game's own.
    NetLeaderboard(std::string url, Files& files, HttpFetcher& fetcher,
                   std::function<void(const std::string&)> open_url);
    ~NetLeaderboard() override;
    NetLeaderboard(const NetLeaderboard&) = delete;
    NetLeaderboard& operator=(const NetLeaderboard&) = delete;

    // ---- Leaderboard ----
    // With a service there is always a player: an anonymous one, signed in by the sender.
    bool signed_in() const override { return true; }
    void sign_in() override {}
    void show() override;  // the board's web page
    // A post is due: the runner sends it, with the input, once the frame has ended.
    void post_score(std::string_view board_id, double score) override;

    // ---- the runner's side ----
    // This run's session, played on `build` (what the service replays it with); starts the sender.
    // Called once, before the first frame. Two buffers of `input_room` bytes are made now for the
    // recorder to go on in, so that posting allocates nothing while the service answers.
    void begin_session(std::string build, std::string session, std::uint64_t seed, std::string start_save,
                       std::size_t input_room);
    bool take_due();
    // A buffer the sender has finished with (empty, its room kept), to swap with the recorder's.
    std::string spare_buffer();
    // Queues the next post of this session: `input` is moved from, `frames` run from the start of
    // the app and the `score` held at the end of the last of them.
    void post(std::string& input, std::int64_t frames, std::int64_t score);
    // The session's last post, at quit.
    void finish(std::string& input, std::int64_t frames, std::int64_t score);
    // Without a thread: takes in what was queued, follows a reply that came, sends the next request.
    void pump();
    // Gives the sender up to `budget` to send what is queued, then stops it; what is unsent is kept
    // in the data folder for the next start. Called once, at quit (the destructor does it with none).
    void shutdown(std::chrono::milliseconds budget);

    // What the sender has done, for tests and the runner's line at quit.
    struct Counts {
        int sent = 0, refused = 0, failed = 0, unsent = 0;
    };
    Counts counts() const;
    static std::string new_session_id();

  private:
    struct Request {
        enum class Kind { none, sign_in, post } kind = Kind::none;
        std::string url, bearer, body;
    };
    void queue(std::string& input, std::int64_t frames, std::int64_t score, bool final);
    void run();
    void take_in();
    Request next_request();
    void handle(const Request& req, const HttpTransport::Reply& reply);
    void answered_post(const HttpTransport::Reply& reply);
    void load_kept();
    void keep_pending();
    std::string post_body(const ScorePost& p) const;
    void say_unreachable(const std::string& why);

    const std::string url_;
    Files& files_;
    HttpTransport* transport_ = nullptr;  // one of the two
    HttpFetcher* fetcher_ = nullptr;
    Request in_flight_;  // the fetcher's request, while it has one
    std::chrono::steady_clock::time_point retry_at_{};
    std::function<void(const std::string&)> open_url_;
    bool due_ = false;  // the game's thread only

    mutable std::mutex m_;
    std::condition_variable wake_;
    std::vector<ScorePost> inbox_;     // from the game's thread, in order; room reserved
    std::vector<std::string> spares_;  // sent posts' buffers, for the recorder
    std::int64_t next_seq_ = 0;        // the game's thread's own count, under m_
    bool finishing_ = false, stopping_ = false;
    bool settled_ = true;  // the sender has sent all it holds, or at quit gave up on a silent service
    Counts counts_;
    std::atomic<bool> abort_{false};
    std::thread thread_;

    // The sender's own (its thread, once started).
    std::string build_, session_;
    std::uint64_t seed_ = 0;
    std::string start_save_;
    std::string player_, token_;
    std::deque<ScorePost> queue_;   // every post not yet taken, oldest first (kept ones first)
    std::vector<ScorePost> taken_;  // the inbox as the sender swaps it out
    // Sessions whose last post is not queued yet: their next seq, last frames and score.
    struct Open {
        std::string build, session;
        std::uint64_t seed = 0;
        std::int64_t seq = 0, frames = 0, score = 0;
    };
    std::vector<Open> open_;
    bool begun_ = false;  // without a thread: the session has begun
    bool pending_dirty_ = false, unreachable_said_ = false, unknown_build_said_ = false;
    std::chrono::milliseconds backoff_{0};      // the wait before the next request, once
    std::chrono::milliseconds retry_delay_{0};  // doubles with each failure in a row
};
