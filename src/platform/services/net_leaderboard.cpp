// NetLeaderboard: the game's side queues posts, the sender's thread signs in, sends them in order
// and keeps what is unsent. Answers: 202 {"status"} takes a post ("queued", or "unknown_build":
// kept there, not ranked); 409 (out of order: the service has it already, or will never take it)
// and other 4xx answers drop it, said once; 401 and 403 sign in anew; 429, 5xx and no answer keep it
// and try again later, waiting longer each time up to a minute.
#include "platform/services/net_leaderboard.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

using nlohmann::json;

namespace {

constexpr std::size_t kInboxRoom = 16;
constexpr std::size_t kSpareBuffers = 4;
constexpr std::chrono::milliseconds kFirstBackoff{1000}, kMaxBackoff{60000};

// A field of an answer, excerpted for a line on stderr (the service's words, never ours).
std::string said(const json& j, const char* field) {
    if (!j.is_object() || !j.contains(field) || !j[field].is_string()) return "";
    std::string s = j[field].get<std::string>().substr(0, 120);
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return s;
}

// A text member of an object; empty when there is none.
std::string text_of(const json& j, const char* field) {
    return j.is_object() && j.contains(field) && j[field].is_string() ? j[field].get<std::string>() : std::string();
}

json post_json(const ScorePost& p) {
    return json{{"build", p.build},   {"session", p.session},       {"seq", p.seq},
                {"seed", p.seed},     {"start_save", p.start_save}, {"input", p.input},
                {"frames", p.frames}, {"score", p.score},           {"final", p.final}};
}

bool from_json(const json& j, ScorePost& p) {
    if (!j.is_object()) return false;
    const auto str = [&](const char* k, std::string& out) {
        if (!j.contains(k) || !j[k].is_string()) return false;
        out = j[k].get<std::string>();
        return true;
    };
    const auto num = [&](const char* k, auto& out) {
        if (!j.contains(k) || !j[k].is_number_integer()) return false;
        out = j[k].get<std::remove_reference_t<decltype(out)>>();
        return true;
    };
    if (!j.contains("final") || !j["final"].is_boolean()) return false;
    p.final = j["final"].get<bool>();
    return str("build", p.build) && str("session", p.session) && str("start_save", p.start_save) &&
           str("input", p.input) && num("seq", p.seq) && num("seed", p.seed) && num("frames", p.frames) &&
           num("score", p.score);
}

}  // namespace

NetLeaderboard::NetLeaderboard(std::string url, Files& files, HttpTransport& transport,
                               std::function<void(const std::string&)> open_url)
    : url_(std::move(url)), files_(files), transport_(&transport), open_url_(std::move(open_url)) {
    inbox_.reserve(kInboxRoom);
    taken_.reserve(kInboxRoom);
    spares_.reserve(kSpareBuffers);
}

NetLeaderboard::NetLeaderboard(std::string url, Files& files, HttpFetcher& fetcher,
                               std::function<void(const std::string&)> open_url)
    : url_(std::move(url)), files_(files), fetcher_(&fetcher), open_url_(std::move(open_url)) {
    inbox_.reserve(kInboxRoom);
    taken_.reserve(kInboxRoom);
    spares_.reserve(kSpareBuffers);
}

NetLeaderboard::~NetLeaderboard() {
    shutdown(std::chrono::milliseconds(0));
}

std::string NetLeaderboard::new_session_id() {
    std::random_device rd;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(rd()));
        id += part;
    }
    return id;
}

void NetLeaderboard::show() {
    if (open_url_) open_url_(url_ + "/");
}

void NetLeaderboard::post_score(std::string_view, double) {
    due_ = true;
}

bool NetLeaderboard::take_due() {
    const bool due = due_;
    due_ = false;
    return due;
}

void NetLeaderboard::begin_session(std::string build, std::string session, std::uint64_t seed, std::string start_save,
                                   std::size_t input_room) {
    if (thread_.joinable()) return;
    for (int i = 0; i < 2; ++i) {
        spares_.emplace_back();
        spares_.back().reserve(input_room);
    }
    build_ = std::move(build);
    session_ = std::move(session);
    seed_ = seed;
    start_save_ = std::move(start_save);
    if (fetcher_) {
        load_kept();
        begun_ = true;
        return;
    }
    thread_ = std::thread([this] { run(); });
}

void NetLeaderboard::pump() {
    if (!fetcher_ || !begun_) return;
    if (in_flight_.kind != Request::Kind::none) {
        HttpTransport::Reply reply;
        if (!fetcher_->poll(reply)) return;
        const Request req = std::move(in_flight_);
        in_flight_ = Request{};
        handle(req, reply);
        if (backoff_.count() > 0) retry_at_ = std::chrono::steady_clock::now() + backoff_;
    }
    {
        std::lock_guard<std::mutex> lock(m_);
        if (backoff_.count() > 0 && inbox_.empty() && std::chrono::steady_clock::now() < retry_at_) return;
        taken_.swap(inbox_);
    }
    backoff_ = std::chrono::milliseconds(0);
    take_in();
    if (pending_dirty_) keep_pending();  // every change is kept at once: a page may close any time
    if (queue_.empty()) return;
    in_flight_ = next_request();
    fetcher_->start(in_flight_.url, in_flight_.bearer, in_flight_.body);
}

std::string NetLeaderboard::spare_buffer() {
    std::lock_guard<std::mutex> lock(m_);
    if (spares_.empty()) return {};
    std::string s = std::move(spares_.back());
    spares_.pop_back();
    return s;
}

void NetLeaderboard::post(std::string& input, std::int64_t frames, std::int64_t score) {
    queue(input, frames, score, false);
}

void NetLeaderboard::finish(std::string& input, std::int64_t frames, std::int64_t score) {
    queue(input, frames, score, true);
}

void NetLeaderboard::queue(std::string& input, std::int64_t frames, std::int64_t score, bool final) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (finishing_) return;  // the session has had its last post
        ScorePost p;             // NOTE: the sender fills in the session's own fields: nothing here allocates
        p.seq = next_seq_++;
        p.input.swap(input);
        p.frames = frames, p.score = score, p.final = final;
        inbox_.push_back(std::move(p));
        if (final) finishing_ = true;
    }
    wake_.notify_one();
}

void NetLeaderboard::shutdown(std::chrono::milliseconds budget) {
    if (fetcher_ && begun_) {  // what is queued is kept; a request under way is not waited for
        begun_ = false;
        {
            std::lock_guard<std::mutex> lock(m_);
            taken_.swap(inbox_);
        }
        take_in();
        keep_pending();
        return;
    }
    if (!thread_.joinable()) return;
    {
        std::unique_lock<std::mutex> lock(m_);
        finishing_ = true;
        wake_.notify_one();
        // The sender says when its queue is empty or it gave up; the budget bounds the wait.
        wake_.wait_for(lock, budget, [this] { return settled_ && inbox_.empty(); });
        stopping_ = true;
    }
    abort_ = true;
    wake_.notify_all();
    thread_.join();
}

NetLeaderboard::Counts NetLeaderboard::counts() const {
    std::lock_guard<std::mutex> lock(m_);
    return counts_;
}

// ---- the sender's thread ----

void NetLeaderboard::run() {
    load_kept();
    {
        std::lock_guard<std::mutex> lock(m_);
        settled_ = queue_.empty();
    }
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_);
            const auto ready = [this] {
                return stopping_ || !inbox_.empty() || (!queue_.empty() && backoff_.count() == 0);
            };
            if (backoff_.count() > 0) {
                // NOTE: a retry waits, but new posts and the quit wake it: they are sent behind the kept ones.
                wake_.wait_for(lock, backoff_, [this] { return stopping_ || finishing_ || !inbox_.empty(); });
                backoff_ = std::chrono::milliseconds(0);
            } else {
                wake_.wait(lock, ready);
            }
            if (stopping_) break;
            taken_.swap(inbox_);
            if (!taken_.empty()) settled_ = false;
        }
        take_in();
        while (!queue_.empty() && backoff_.count() == 0 && !abort_) {
            const Request req = next_request();
            if (req.kind == Request::Kind::none) break;
            const HttpTransport::Reply reply = transport_->post(req.url, req.bearer, req.body, abort_);
            if (abort_) break;
            handle(req, reply);
            std::lock_guard<std::mutex> lock(m_);
            if (stopping_) break;
            if (!inbox_.empty()) break;  // take them in before sending on
        }
        if (pending_dirty_) keep_pending();
        {
            std::lock_guard<std::mutex> lock(m_);
            counts_.unsent = static_cast<int>(queue_.size());
            // NOTE: at quit a service that does not answer is not waited for again: the rest is kept.
            settled_ = queue_.empty() || (finishing_ && backoff_.count() > 0);
        }
        wake_.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(m_);  // posts queued while a request was cut short
        taken_.swap(inbox_);
    }
    take_in();
    keep_pending();
    if (!queue_.empty())
        std::fprintf(stderr, "fizzaro: %zu leaderboard post%s are kept in %s, to be sent at the next start\n",
                     queue_.size(), queue_.size() == 1 ? "" : "s", files_.path(kPendingFile).c_str());
    std::lock_guard<std::mutex> lock(m_);
    counts_.unsent = static_cast<int>(queue_.size());
}

// The posts swapped out of the inbox join the queue, with the session's own fields.
void NetLeaderboard::take_in() {
    for (ScorePost& p : taken_) {
        p.build = build_, p.session = session_, p.seed = seed_;
        if (p.seq == 0) p.start_save = start_save_;
        auto open = std::find_if(open_.begin(), open_.end(), [&](const Open& o) { return o.session == p.session; });
        if (open == open_.end()) open = open_.insert(open_.end(), Open{p.build, p.session, p.seed, 0, 0, 0});
        open->seq = p.seq + 1, open->frames = p.frames, open->score = p.score;
        if (p.final) open_.erase(open);
        queue_.push_back(std::move(p));
        pending_dirty_ = true;
    }
    taken_.clear();
}

NetLeaderboard::Request NetLeaderboard::next_request() {
    Request req;
    if (queue_.empty()) return req;
    if (token_.empty()) {
        req.kind = Request::Kind::sign_in;
        req.url = url_ + "/v1/signin";
        req.body = json{{"name", "PLAYER " + session_.substr(0, 4)}}.dump();
        return req;
    }
    req.kind = Request::Kind::post;
    req.url = url_ + "/v1/post";
    req.bearer = token_;
    req.body = post_body(queue_.front());
    return req;
}

std::string NetLeaderboard::post_body(const ScorePost& p) const {
    json j = post_json(p);
    j["player"] = player_;
    if (p.seq != 0) j.erase("start_save");
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

void NetLeaderboard::say_unreachable(const std::string& why) {
    if (unreachable_said_) return;
    unreachable_said_ = true;
    std::fprintf(stderr,
                 "fizzaro: the leaderboard at %s is out of reach (%s); scores are kept and sent when it answers\n",
                 url_.c_str(), why.c_str());
}

void NetLeaderboard::handle(const Request& req, const HttpTransport::Reply& reply) {
    const bool no_answer = reply.status == 0 || reply.status == 429 || reply.status >= 500;
    if (no_answer) {
        say_unreachable(reply.status == 0 ? reply.error : "it answers " + std::to_string(reply.status));
        retry_delay_ = std::min(kMaxBackoff, retry_delay_.count() == 0 ? kFirstBackoff : retry_delay_ * 2);
        backoff_ = retry_delay_;
        std::lock_guard<std::mutex> lock(m_);
        ++counts_.failed;
        return;
    }
    retry_delay_ = std::chrono::milliseconds(0);
    if (unreachable_said_) {
        unreachable_said_ = false;
        std::fprintf(stderr, "fizzaro: the leaderboard at %s answers again\n", url_.c_str());
    }
    if (req.kind == Request::Kind::post) return answered_post(reply);
    const json j = json::parse(reply.body, nullptr, false);
    if (reply.status / 100 == 2 && j.is_object() && j.contains("player") && j["player"].is_string() &&
        j.contains("token") && j["token"].is_string() && !j["token"].get<std::string>().empty()) {
        player_ = j["player"].get<std::string>();
        token_ = j["token"].get<std::string>();
        // NOTE: the token is a secret: only the player may read its file, and it is never said.
        const std::string text = json{{"url", url_}, {"player", player_}, {"token", token_}}.dump() + "\n";
        if (!files_.replace_atomic(kTokenFile, text, 0600))
            std::fprintf(stderr,
                         "fizzaro: cannot keep the leaderboard's sign-in in %s (%s); it is asked again next time\n",
                         files_.path(kTokenFile).c_str(), files_.last_error().c_str());
        return;
    }
    std::fprintf(stderr, "fizzaro: the leaderboard at %s refuses to sign in (%d %s); scores are kept\n", url_.c_str(),
                 reply.status, said(j, "error").c_str());
    backoff_ = retry_delay_ = kMaxBackoff;
}

void NetLeaderboard::answered_post(const HttpTransport::Reply& reply) {
    const json j = json::parse(reply.body, nullptr, false);
    if (reply.status == 401 || reply.status == 403) {  // the token is no longer good: a new player
        token_.clear(), player_.clear();
        return;
    }
    ScorePost done = std::move(queue_.front());
    queue_.pop_front();
    pending_dirty_ = true;
    {
        std::lock_guard<std::mutex> lock(m_);
        if (reply.status / 100 == 2)
            ++counts_.sent;
        else
            ++counts_.refused;
        if (spares_.size() < kSpareBuffers && done.input.capacity() > 0) {
            done.input.clear();
            spares_.push_back(std::move(done.input));
        }
    }
    if (reply.status / 100 == 2) {
        if (said(j, "status") == "unknown_build" && !unknown_build_said_) {
            unknown_build_said_ = true;
            std::fprintf(stderr,
                         "fizzaro: the leaderboard at %s has no code for build %s: its scores are kept there, "
                         "not ranked\n",
                         url_.c_str(), done.build.c_str());
        }
        return;
    }
    std::fprintf(stderr, "fizzaro: the leaderboard at %s refused post %lld of session %s (%d %s)\n", url_.c_str(),
                 static_cast<long long>(done.seq), done.session.c_str(), reply.status, said(j, "error").c_str());
}

// The sign-in and the posts an earlier run left; a session left open by a kill gets its last post.
void NetLeaderboard::load_kept() {
    // Writes cut short by a kill leave their temporary files; the kept files themselves are whole.
    files_.discard_temp(kTokenFile);
    files_.discard_temp(kPendingFile);
    if (const auto text = files_.read(kTokenFile)) {
        const json j = json::parse(*text, nullptr, false);
        if (text_of(j, "url") == url_ && !text_of(j, "token").empty()) {
            player_ = text_of(j, "player");
            token_ = text_of(j, "token");
        }
    }
    const auto text = files_.read(kPendingFile);
    if (!text) return;
    const json j = json::parse(*text, nullptr, false);
    // NOTE: a session's posts stand on their own (the first holds its start), so posts kept for
    // another address go to the service of this run: a player who moved keeps what was played.
    if (!j.is_object()) {
        const std::string from = files_.path(kPendingFile), aside = from + ".unreadable";
        std::error_code ec;
        std::filesystem::rename(from, aside, ec);
        std::fprintf(stderr, "fizzaro: %s cannot be read; kept as %s, its posts are not sent\n", from.c_str(),
                     ec ? ("(not even moved: " + ec.message() + ")").c_str() : aside.c_str());
        return;
    }
    for (const auto& one : j.value("posts", json::array())) {
        ScorePost p;
        if (from_json(one, p)) queue_.push_back(std::move(p));
    }
    for (const auto& one : j.value("open", json::array())) {
        ScorePost last;
        if (!one.is_object() || !one.contains("seq")) continue;
        json as_post = one;
        as_post["input"] = "", as_post["start_save"] = "", as_post["final"] = true;
        if (!from_json(as_post, last)) continue;
        queue_.push_back(std::move(last));
    }
    pending_dirty_ = true;
}

// The unsent posts and the open sessions, for the next start; no file when there are none.
void NetLeaderboard::keep_pending() {
    pending_dirty_ = false;
    if (queue_.empty() && open_.empty()) {
        files_.remove(kPendingFile);
        return;
    }
    json posts = json::array(), open = json::array();
    for (const ScorePost& p : queue_) posts.push_back(post_json(p));
    for (const Open& o : open_)
        open.push_back(json{{"build", o.build},
                            {"session", o.session},
                            {"seed", o.seed},
                            {"seq", o.seq},
                            {"frames", o.frames},
                            {"score", o.score}});
    const std::string text =
        json{{"url", url_}, {"posts", posts}, {"open", open}}.dump(-1, ' ', false, json::error_handler_t::replace);
    if (!files_.replace_atomic(kPendingFile, text))
        std::fprintf(stderr, "fizzaro: cannot keep the unsent leaderboard posts in %s (%s)\n",
                     files_.path(kPendingFile).c_str(), files_.last_error().c_str());
}
