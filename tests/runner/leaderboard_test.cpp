// The runner's --leaderboard client against a loopback responder: one anonymous sign-in whose token
// stays in the data folder (the player's alone, never said); every ten-second post and the last one
// at quit, in order, carrying exactly the input that replays to the score it claims; a service that
// refuses, is not there or never answers costs the session nothing, and its posts are sent, in
// order, at the next start; a session killed before its last post is finished then.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/curl_transport.h"
#include "platform/services/net_leaderboard.h"
#include "runner/verify.h"
#include "scratch.h"
#include "support/loopback_http.h"

using nlohmann::json;
using Outcome = fz::VerifyResult::Outcome;

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

LoopbackHttp::Answer service(const LoopbackHttp::Request& r) {
    if (r.path == "/v1/signin") return {200, R"({"player": "p-1", "token": "s3cr3t-t0ken"})"};
    return {202, R"({"status": "queued"})"};
}

// At 12 frames a second (a frame step of 5, which the recording's clock line carries): taps through
// the warning, a frenzy of taps, then idle; the game opens at frame 100, so the posts come near
// frames 220, 340 and 460.
const std::string kTaps = [] {
    std::string s = "80 tap 0 300 500\n";
    for (int f = 102; f <= 170; f += 2) s += std::to_string(f) + " tap 0 " + std::to_string(200 + f % 200) + " 400\n";
    return s;
}();

class Leaderboard : public ::testing::Test {
  protected:
    Leaderboard()
        : dir_(scratch::folder(std::string("fz_lb_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::ofstream(dir_ / "taps.txt") << kTaps;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string data(const std::string& name) const { return slurp(dir_ / "data" / name); }

    // The runner's command line for `frames` frames posting to `url`.
    std::string command(const std::string& url, int frames, std::uint64_t seed = 5) const {
        return std::string("'") + FIZZARO_RUNNER + "' --headless --fps 12 --seed " + std::to_string(seed) +
               " --frames " + std::to_string(frames) + " --data-dir '" + path("data") + "' --input '" +
               path("taps.txt") + "' --leaderboard " + url + " 2> '" + path("stderr") + "'";
    }
    int run(const std::string& url, int frames, std::uint64_t seed = 5) const {
        const int status = std::system(command(url, frames, seed).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string err() const { return slurp(dir_ / "stderr"); }

    std::filesystem::path dir_;
};

std::vector<json> bodies(const std::vector<LoopbackHttp::Request>& rs) {
    std::vector<json> out;
    for (const auto& r : rs) out.push_back(json::parse(r.body, nullptr, false));
    return out;
}

// Each post, replayed with the input of every post of its session up to it, reaches its score.
void expect_each_post_verifies(const std::vector<json>& posts) {
    std::string input;
    for (const json& p : posts) {
        input += p["input"].get<std::string>();
        const fz::VerifyClaim claim{p["build"].get<std::string>(),
                                    posts.front()["start_save"].get<std::string>(),
                                    input,
                                    p["seed"].get<std::uint64_t>(),
                                    p["frames"].get<std::int64_t>(),
                                    p["score"].get<std::int64_t>()};
        const fz::VerifyResult r = fz::verify_session(claim, {1'000'000, 1u << 20});
        EXPECT_EQ(r.outcome, Outcome::Verified) << "post " << p["seq"] << ": " << r.reason;
    }
}

// The HTTP library is the leaderboard client's alone: the game starts without it, and loads it
// only when a service is asked for; a library that cannot be loaded is said, not a crash.
TEST(LeaderboardClientLibrary, IsLoadedOnlyWhenAServiceIsAskedFor) {
    const std::string cmd = std::string("LD_TRACE_LOADED_OBJECTS=1 '") + FIZZARO_RUNNER + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string libs;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) libs.append(buf, n);
    ASSERT_EQ(::pclose(p), 0) << libs;
    ASSERT_NE(libs.find("libc.so"), std::string::npos) << "the loader listed the game's libraries:\n" << libs;
    EXPECT_EQ(libs.find("libcurl"), std::string::npos) << libs;

    std::string error;
    EXPECT_EQ(CurlTransport::open(error, "libfizzaro-no-such-http.so.4"), nullptr);
    EXPECT_NE(error.find("libfizzaro-no-such-http.so.4"), std::string::npos) << error;
    error.clear();
    EXPECT_NE(CurlTransport::open(error), nullptr) << error;
}

TEST_F(Leaderboard, PostsCarryTheInputThatReplaysToTheirScores) {
    LoopbackHttp http(service);
    ASSERT_EQ(run(http.url() + "/", 480), 0) << err();
    ASSERT_EQ(http.to("/v1/signin").size(), 1u);
    const auto posts = http.to("/v1/post");
    ASSERT_EQ(posts.size(), 4u) << "three autosaves and the quit";
    const std::vector<json> b = bodies(posts);
    for (std::size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE("post " + std::to_string(i));
        EXPECT_EQ(posts[i].authorization, "Bearer s3cr3t-t0ken");
        EXPECT_EQ(b[i]["player"], "p-1");
        EXPECT_EQ(b[i]["build"], std::string(fz::build_id()));
        EXPECT_EQ(b[i]["seq"], i);
        EXPECT_EQ(b[i]["seed"], 5);
        EXPECT_EQ(b[i]["session"], b[0]["session"]);
        EXPECT_EQ(b[i]["final"], i == 3);
        EXPECT_EQ(b[i].contains("start_save"), i == 0);
        if (i > 0) {
            EXPECT_GT(b[i]["frames"], b[i - 1]["frames"]);
        }
    }
    EXPECT_TRUE(std::regex_match(b[0]["session"].get<std::string>(), std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(b[3]["frames"], 480);
    EXPECT_GT(b[0]["score"].get<int>(), 30) << "the frenzy's taps";
    EXPECT_NE(b[0]["input"].get<std::string>().find("0 clock 12 "), std::string::npos) << b[0]["input"];
    expect_each_post_verifies(b);

    struct stat st {};
    ASSERT_EQ(::stat(path("data/" + std::string(NetLeaderboard::kTokenFile)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the token is the player's alone";
    EXPECT_NE(data(NetLeaderboard::kTokenFile).find("s3cr3t-t0ken"), std::string::npos);
    EXPECT_EQ(err().find("s3cr3t"), std::string::npos) << err();
    EXPECT_FALSE(std::filesystem::exists(path("data/" + std::string(NetLeaderboard::kPendingFile))))
        << "nothing left to send";

    // The next start signs in no more, and opens a session of its own from the save the last one left.
    ASSERT_EQ(run(http.url(), 250, 6), 0) << err();
    EXPECT_EQ(http.to("/v1/signin").size(), 1u);
    const std::vector<json> next = bodies(http.to("/v1/post"));
    ASSERT_EQ(next.size(), 6u);
    EXPECT_NE(next[4]["session"], b[0]["session"]);
    EXPECT_EQ(next[4]["seq"], 0);
    expect_each_post_verifies({next[4], next[5]});
}

// However the service fails, the session plays to its end, and its posts wait, in order, in the
// data folder; the next start sends them first, then its own.
TEST_F(Leaderboard, AServiceThatFailsCostsNothingAndItsPostsAreSentLater) {
    struct Case {
        const char* what;
        LoopbackHttp::Answer answer;  // to every request; a port nothing listens on when status is 0
    } cases[] = {
        {"a service that answers 503", {503, R"({"error": "down"})"}},
        {"a service that never answers", {0, "", true}},
        {"nothing listening", {0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path("data"));
        std::string url;
        {
            std::unique_ptr<LoopbackHttp> down;
            if (c.answer.status != 0 || c.answer.hold)
                down = std::make_unique<LoopbackHttp>([&](const LoopbackHttp::Request&) { return c.answer; });
            else {
                LoopbackHttp gone(service);  // a port that was just in use and is closed again
                url = gone.url();
            }
            if (down) url = down->url();
            // NOTE: a run whose frames waited for a held request could not end before release().
            ASSERT_EQ(run(url, 350), 0) << err();
            EXPECT_NE(err().find("are kept in"), std::string::npos) << err();
        }
        const json kept = json::parse(data(NetLeaderboard::kPendingFile), nullptr, false);
        ASSERT_TRUE(kept.is_object()) << data(NetLeaderboard::kPendingFile);
        ASSERT_EQ(kept["posts"].size(), 3u) << "two autosaves and the quit";
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(kept["posts"][i]["seq"], i);

        LoopbackHttp up(service);
        ASSERT_EQ(run(up.url(), 250, 9), 0) << err();
        const std::vector<json> sent = bodies(up.to("/v1/post"));
        ASSERT_EQ(sent.size(), 5u) << "the three kept, then this session's autosave and quit";
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(sent[i]["session"], sent[0]["session"]);
            EXPECT_EQ(sent[i]["seq"], i);
        }
        EXPECT_EQ(sent[2]["final"], true);
        EXPECT_NE(sent[3]["session"], sent[0]["session"]);
        EXPECT_EQ(sent[3]["seq"], 0);
        expect_each_post_verifies({sent[0], sent[1], sent[2]});
        EXPECT_FALSE(std::filesystem::exists(path("data/" + std::string(NetLeaderboard::kPendingFile))));
    }
}

TEST_F(Leaderboard, ASessionKilledBeforeItsLastPostIsFinishedAtTheNextStart) {
    LoopbackHttp http(service);
    const std::string cmd = "exec " + command(http.url(), 100000);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (http.to("/v1/post").size() < 2 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the sender has kept what it sent
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::vector<json> before = bodies(http.to("/v1/post"));
    ASSERT_GE(before.size(), 2u);
    const json killed = before.front()["session"];

    ASSERT_EQ(run(http.url(), 120), 0) << err();
    std::vector<json> old;
    for (const json& p : bodies(http.to("/v1/post")))
        if (p["session"] == killed) old.push_back(p);
    ASSERT_GT(old.size(), before.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
        EXPECT_EQ(old[i]["seq"], i) << "in order, none twice";
        EXPECT_EQ(old[i]["final"], i + 1 == old.size());
    }
    const json& last = old.back();
    const json& one_before = old[old.size() - 2];
    EXPECT_EQ(last["input"], "") << "it has no input of its own";
    EXPECT_EQ(last["frames"], one_before["frames"]);
    EXPECT_EQ(last["score"], one_before["score"]);
    EXPECT_NE(bodies(http.to("/v1/post")).back()["session"], killed) << "then the new session";
}

}  // namespace
