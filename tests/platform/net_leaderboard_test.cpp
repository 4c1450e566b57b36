// NetLeaderboard's answers to what the service says, on a scripted transport: a taken post is not
// sent again; one refused as out of order or bad is dropped and the next follows; a refused token
// signs in anew and the same post is sent with the new one; a service that is busy or down gets
// the same post again, until it takes it. Kept files that cannot be read start it afresh, their
// contents set aside, never lost.
#include "platform/services/net_leaderboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "temp_dir.h"

using nlohmann::json;

namespace {

// Answers each request with the next reply its path has in the script (202 / a sign-in once spent).
class ScriptedTransport final : public HttpTransport {
  public:
    struct Call {
        std::string path, bearer;
        json body;
    };
    std::vector<Reply> sign_ins, posts;

    Reply post(const std::string& url, const std::string& bearer, const std::string& body,
               const std::atomic<bool>&) override {
        std::lock_guard<std::mutex> lock(m);
        const std::string path = url.substr(url.find("/v1/"));
        calls.push_back({path, bearer, json::parse(body)});
        auto& script = path == "/v1/signin" ? sign_ins : posts;
        const std::size_t n = path == "/v1/signin" ? signed_++ : posted_++;
        if (n < script.size()) return script[n];
        if (path == "/v1/signin") return {200, R"({"player": "p", "token": "t)" + std::to_string(n) + "\"}", ""};
        return {202, R"({"status": "queued"})", ""};
    }
    std::vector<Call> calls;
    std::mutex m;

  private:
    std::size_t signed_ = 0, posted_ = 0;
};

// The page's way: the scripted reply, handed over at the poll after the start.
class ScriptedFetcher final : public HttpFetcher {
  public:
    explicit ScriptedFetcher(ScriptedTransport& http) : http_(http) {}
    void start(const std::string& url, const std::string& bearer, const std::string& body) override {
        reply_ = http_.post(url, bearer, body, never_);
        waiting_ = true;
    }
    bool poll(HttpTransport::Reply& reply) override {
        if (!waiting_) return false;
        waiting_ = false;
        reply = reply_;
        return true;
    }

  private:
    ScriptedTransport& http_;
    HttpTransport::Reply reply_;
    bool waiting_ = false;
    std::atomic<bool> never_{false};
};

enum class Mode { thread, pumped };

// Queues posts seq 0 and 1, and the last one, and lets the sender finish: on its thread, or pumped
// as the page's frame loop does.
std::vector<ScriptedTransport::Call> send_three(const std::string& dir, ScriptedTransport& http,
                                                Mode mode = Mode::thread) {
    Files files(dir);
    ScriptedFetcher fetcher(http);
    std::unique_ptr<NetLeaderboard> lb =
        mode == Mode::thread ? std::make_unique<NetLeaderboard>("http://127.0.0.1:9", files, http, nullptr)
                             : std::make_unique<NetLeaderboard>("http://127.0.0.1:9", files, fetcher, nullptr);
    lb->begin_session("0.1.0-b", std::string(32, 'a'), 7, "SAVE", 256);
    std::string a = "1 tap 0 1 1\n", b = "2 tap 0 2 2\n", c = "";
    lb->post(a, 100, 1);
    lb->post(b, 200, 2);
    const auto sent = [&](int seq) {
        std::lock_guard<std::mutex> lock(http.m);
        for (const auto& call : http.calls)
            if (call.path == "/v1/post" && call.body["seq"] == seq) return true;
        return false;
    };
    // Runs the frames of the page (or waits for the thread) until `seq` has gone and been answered.
    const auto until_sent = [&](int seq) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!sent(seq) && std::chrono::steady_clock::now() < until) {
            lb->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        lb->pump();
    };
    // The last post comes once the second has gone (a retry waits a second): at quit a service that
    // fails is not waited for again.
    until_sent(1);
    lb->finish(c, 250, 2);
    if (mode == Mode::pumped) until_sent(2);
    lb->shutdown(std::chrono::milliseconds(20000));
    return http.calls;
}

// "signin" or the seq of each post, with the token it went with.
std::vector<std::string> trail(const std::vector<ScriptedTransport::Call>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        out.push_back(c.path == "/v1/signin" ? "signin" : std::to_string(c.body["seq"].get<int>()) + ":" + c.bearer);
    return out;
}

TEST(NetLeaderboard, EachAnswerToAPostIsFollowedAsTheServiceMeansIt) {
    using V = std::vector<std::string>;
    struct Case {
        const char* what;
        HttpTransport::Reply first;  // the answer to the first post
        V trail;
    } cases[] = {
        {"taken", {202, R"({"status": "queued"})", ""}, V{"signin", "0:t0", "1:t0", "2:t0"}},
        {"taken, for a build the service lacks",
         {202, R"({"status": "unknown_build"})", ""},
         V{"signin", "0:t0", "1:t0", "2:t0"}},
        {"out of order: dropped", {409, R"({"error": "seq"})", ""}, V{"signin", "0:t0", "1:t0", "2:t0"}},
        {"bad: dropped", {400, R"({"error": "bad"})", ""}, V{"signin", "0:t0", "1:t0", "2:t0"}},
        {"a token the service no longer knows",
         {401, R"({"error": "who"})", ""},
         V{"signin", "0:t0", "signin", "0:t1", "1:t1", "2:t1"}},
        {"busy", {429, "", ""}, V{"signin", "0:t0", "0:t0", "1:t0", "2:t0"}},
        {"down", {503, "", ""}, V{"signin", "0:t0", "0:t0", "1:t0", "2:t0"}},
        {"no answer", {0, "", "Connection refused"}, V{"signin", "0:t0", "0:t0", "1:t0", "2:t0"}},
    };
    for (const Case& c : cases)
        for (const Mode mode : {Mode::thread, Mode::pumped}) {
            const std::string what = std::string(c.what) + (mode == Mode::thread ? ", on its thread" : ", pumped");
            TempDir dir;
            ScriptedTransport http;
            http.posts = {c.first};
            const auto calls = send_three(dir.str(), http, mode);
            EXPECT_EQ(trail(calls), c.trail) << what;
            for (const auto& call : calls) {
                if (call.path != "/v1/post") continue;
                const int seq = call.body["seq"];
                EXPECT_EQ(call.body.contains("start_save"), seq == 0) << what;
                EXPECT_EQ(call.body["final"], seq == 2) << what;
                EXPECT_EQ(call.body["session"], std::string(32, 'a')) << what;
            }
            EXPECT_FALSE(std::filesystem::exists(dir.file(NetLeaderboard::kPendingFile))) << what << ": all sent";
        }
}

TEST(NetLeaderboard, KeptFilesThatCannotBeReadAreSetAsideAndItStartsAfresh) {
    TempDir dir;
    dir.write(NetLeaderboard::kTokenFile, "{\"url\": 5, \"token\": [1]}");
    dir.write(NetLeaderboard::kPendingFile, "{\"posts\": [{\"seq\": \"x\"}], ");
    ScriptedTransport http;
    EXPECT_EQ(trail(send_three(dir.str(), http)), (std::vector<std::string>{"signin", "0:t0", "1:t0", "2:t0"}));
    EXPECT_EQ(dir.read(std::string(NetLeaderboard::kPendingFile) + ".unreadable"), "{\"posts\": [{\"seq\": \"x\"}], ");

    // Kept posts that are whole but a member short are passed over; the rest are sent, first.
    TempDir again;
    json good = {{"build", "0.1.0-old"},
                 {"session", std::string(32, 'b')},
                 {"seq", 4},
                 {"seed", 1},
                 {"start_save", ""},
                 {"input", "9 key T\n"},
                 {"frames", 900},
                 {"score", 3},
                 {"final", true}};
    json short_one = good;
    short_one.erase("frames");
    again.write(NetLeaderboard::kPendingFile, json{{"posts", {short_one, good}}, {"open", json::array()}}.dump());
    ScriptedTransport http2;
    const auto calls = send_three(again.str(), http2);
    ASSERT_EQ(trail(calls), (std::vector<std::string>{"signin", "4:t0", "0:t0", "1:t0", "2:t0"}));
    EXPECT_EQ(calls[1].body["build"], "0.1.0-old") << "a kept post keeps the build it was played on";
}

}  // namespace
