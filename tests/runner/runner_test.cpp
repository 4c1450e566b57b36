// The fizzaro runner as the harness uses it: bad flags and broken scripts fail with one clear line,
// a headless run writes the documented state dump and trace, screenshots are 600 x 1000 PNGs, and
// the same seed and input give the same game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "economy/save.h"
#include "economy/skin_art.h"
#include "fizzaro_settings.h"
#include "platform/assets/manifest.h"
#include "platform/files/files.h"

using nlohmann::json;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

class Runner : public ::testing::Test {
  protected:
    Runner() {
        dir_ =
            std::filesystem::temp_directory_path() / (std::string("fz_runner_") + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~Runner() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(file(name)) << text; }

    // Runs the binary with `args` (a data dir inside the test's folder unless given).
    Result run(const std::string& args, bool with_data_dir = true) const { return run_with("", args, with_data_dir); }
    // The same after the shell words `prefix` (an environment setting, say).
    Result run_with(const std::string& prefix, const std::string& args, bool with_data_dir = true) const {
        std::string cmd = prefix + "'" + FIZZARO_RUNNER + "' " + args;
        if (with_data_dir) cmd += " --data-dir '" + file("data") + "'";
        cmd += " > '" + file("stdout") + "' 2> '" + file("stderr") + "'";
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read("stdout");
        r.err = read("stderr");
        return r;
    }

    std::filesystem::path dir_;
};

int lines(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST_F(Runner, BadFlagsFailWithOneLine) {
    const std::string huge(100000, '7');
    const std::string cases[] = {
        "--nope",
        "--frames",
        "--frames ten",
        "--frames -1",
        "--fps 0",
        "--seed x",
        "--scene intro",
        "--screenshot 10",
        "--screenshot a:b",
        "--headless --frames 5 --screenshot 5:x.png",
        "--headless=1 --frames 5",
        // Empty values: an empty --data-dir would write into the player's own data directory.
        "--headless --frames 5 --data-dir=",
        "--headless --frames 5 --data-dir ''",
        "--headless --frames 5 --input=",
        "--headless --frames 5 --dump-state=",
        "--headless --frames 5 --trace=",
        "--headless --frames 5 --frames-out=",
        "--headless --frames 5 --flash-safe=1",
        // A leaderboard is an http(s) address with a host; a session it could not replay is refused.
        "--headless --frames 5 --leaderboard ftp://127.0.0.1/",
        "--headless --frames 5 --leaderboard http://",
        "--headless --frames 5 --leaderboard 'http://127.0.0.1/a b'",
        "--headless --frames 5 --leaderboard=",
        "--headless --frames 5 --scene game --leaderboard http://127.0.0.1:1",
        // A value is echoed only in part.
        "--frames " + huge + "x",
        "--" + huge,
    };
    for (const std::string& args : cases) {
        const Result r = run(args, false);
        const std::string shown = args.substr(0, 60);
        EXPECT_EQ(r.code, 2) << shown;
        EXPECT_EQ(lines(r.err), 1) << shown << "\n" << r.err.substr(0, 300);
        EXPECT_EQ(r.err.rfind("fizzaro: ", 0), 0u) << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 200u) << shown;
    }
}

TEST_F(Runner, VersionPrintsTheProjectVersionAndStartsNothing) {
    const Result r = run("--version --data-dir '" + file("never") + "'", false);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("fizzaro ") + settings::version + "\n");
    EXPECT_THAT(r.out, ::testing::MatchesRegex("fizzaro [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(std::filesystem::exists(file("never"))) << "no game was started";
}

TEST_F(Runner, BrokenOrMissingInputScriptFailsWithOneLine) {
    std::filesystem::create_directories(file("folder"));
    const struct {
        const char* name;
        std::string text;  // written to the script file, unless it is empty
        const char* said;
    } cases[] = {
        {"bad.txt", "0 tap 0 10 10\n# fine so far\n12 wiggle 0 1 2\n", "line 3"},
        {"absent.txt", "", "absent.txt"},
        {"folder", "", "directory"},
        // A long token holding a NUL: shown cut short, and the line still ends.
        {"token.txt", "5 " + std::string(200000, 'w') + std::string(1, '\0') + "w 0 1 2\n", "..."},
        // Endless: refused at the cap, not read until memory runs out.
        {"/dev/zero", "", "too long"},
    };
    for (const auto& c : cases) {
        if (!c.text.empty()) {
            std::ofstream out(file(c.name), std::ios::binary);
            out.write(c.text.data(), static_cast<std::streamsize>(c.text.size()));
        }
        const std::string at = c.name[0] == '/' ? c.name : file(c.name);
        const Result r = run("--headless --frames 5 --input '" + at + "'");
        EXPECT_EQ(r.code, 2) << c.name;
        EXPECT_EQ(lines(r.err), 1) << c.name << ": " << r.err.substr(0, 300);
        EXPECT_EQ(r.err.rfind("fizzaro: ", 0), 0u) << c.name;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << ": " << r.err.substr(0, 300);
        EXPECT_LT(r.err.size(), 400u) << c.name;
    }
}

TEST_F(Runner, UnusableDataDirectoryFailsWithOneLine) {
    write("plainfile", "x");
    const Result r = run("--headless --frames 5 --data-dir '" + file("plainfile") + "'", false);
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("data directory"), std::string::npos) << r.err;
}

TEST_F(Runner, HeadlessRunWritesTheStateDump) {
    const Result r = run("--headless --frames 600 --seed 3 --dump-state '" + file("dump.json") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const json d = json::parse(read("dump.json"), nullptr, false);
    ASSERT_TRUE(d.is_object()) << read("dump.json");
    EXPECT_EQ(d["frame"], 600);
    EXPECT_EQ(d["w"], 600);
    EXPECT_EQ(d["h"], 1000);
    EXPECT_DOUBLE_EQ(d["s"].get<double>(), 0.390625);
    EXPECT_DOUBLE_EQ(d["t"].get<double>(), 1.0);
    EXPECT_TRUE(d["scene"].is_string());
    for (const char* key : {"rizadozeza", "sound", "haptic", "warning", "skin", "totaltime", "totalclicks", "totalgot",
                            "totalspend", "shared", "insta", "flashsafe"})
        EXPECT_TRUE(d[key].is_number()) << key;
    EXPECT_EQ(d["meme"].size(), 15u);
    EXPECT_EQ(d["skinu"].size(), 9u);
    ASSERT_TRUE(d["entities"].is_object());
    int entities = 0;
    for (const auto& [kind, n] : d["entities"].items()) entities += n.get<int>();
    EXPECT_GT(entities, 0);
    EXPECT_TRUE(d["sounds"].is_array());
    ASSERT_TRUE(d["analytics"].is_array());
    for (const auto& a : d["analytics"]) {
        ASSERT_TRUE(a["kind"] == "screen" || a["kind"] == "event") << a;
        EXPECT_TRUE(a["kind"] == "screen" ? a.contains("name") : a.contains("category") && a.contains("action")) << a;
    }
    EXPECT_TRUE(std::filesystem::exists(file("data/analytics.jsonl")));
}

TEST_F(Runner, FpsSetsTheFrameStep) {
    const struct {
        const char* fps;
        double t;
    } cases[] = {{"60", 1}, {"30", 2}, {"120", 0.5}};
    for (const auto& c : cases) {
        const Result r = run(std::string("--headless --scene game --frames 20 --fps ") + c.fps + " --dump-state '" +
                             file("d.json") + "'");
        ASSERT_EQ(r.code, 0) << r.err;
        const json d = json::parse(read("d.json"), nullptr, false);
        EXPECT_EQ(d["scene"], "room_game");
        EXPECT_NEAR(d["t"].get<double>(), c.t, 1e-3) << c.fps;
    }
}

TEST_F(Runner, TraceHasOneObjectPerFrame) {
    ASSERT_EQ(run("--headless --frames 30 --trace '" + file("trace.jsonl") + "'").code, 0);
    std::istringstream in(read("trace.jsonl"));
    int frame = 0;
    for (std::string line; std::getline(in, line);) {
        const json j = json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        EXPECT_EQ(j["frame"], ++frame);
    }
    EXPECT_EQ(frame, 30);
}

bool png_size(const std::string& bytes, unsigned& w, unsigned& h) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return false;
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    w = be32(16), h = be32(20);
    return true;
}

TEST_F(Runner, ScreenshotsAre600By1000Pngs) {
    const Result r =
        run("--headless --frames 20 --screenshot 3:'" + file("a.png") + "' --screenshot 19:'" + file("b.png") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name : {"a.png", "b.png"}) {
        unsigned w = 0, h = 0;
        ASSERT_TRUE(png_size(read(name), w, h)) << name;
        EXPECT_EQ(w, 600u);
        EXPECT_EQ(h, 1000u);
    }
    const Result bad = run("--headless --frames 5 --screenshot 2:'" + file("no/such/dir/c.png") + "'");
    EXPECT_NE(bad.code, 0) << "a screenshot that cannot be written is a failure";
    EXPECT_NE(bad.err.find("c.png"), std::string::npos) << bad.err;
}

// Two runs with one seed and one script end in the same state; the script's taps did score (a
// start tap, then two frenzy taps), and another seed with the same taps plays a different game.
TEST_F(Runner, SameSeedAndInputGiveTheSameGame) {
    write("taps.txt", "100 tap 0 300 700\n140 tap 0 320 640\n150 tap 0 280 500\n180 key T\n");
    const auto play = [&](int seed) {
        std::filesystem::remove_all(file("data"));
        const Result r = run("--headless --frames 220 --seed " + std::to_string(seed) + " --scene game --input '" +
                             file("taps.txt") + "' --dump-state '" + file("d.json") + "'");
        EXPECT_EQ(r.code, 0) << r.err;
        return read("d.json");
    };
    const std::string first = play(42), again = play(42), other = play(43);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other) << "the seed drives the game";
    for (const std::string& dump : {first, other}) {
        const json d = json::parse(dump, nullptr, false);
        ASSERT_TRUE(d.is_object()) << dump;
        EXPECT_EQ(d["totalclicks"], 2) << "the start tap is not a click, the two after it are";
        EXPECT_EQ(d["rizadozeza"], 3) << "each of the three taps earned 1";
    }
}

// A recorded session (here driven by a script with a window's uneven clock, a hold, moves, a key and
// the wheel) replays from its own recording, in a copy of the data folder it started from, to the
// same state dump; the recording names the seed, start scene and frames of that replay.
TEST_F(Runner, RecordedSessionReplaysToTheSameDump) {
    write("session.txt",
          "0 clock 60 16667\n5 clock 57.25 17467\n60 tap 0 300 400\n61 clock 61.5 16260\n"
          "70 press 1 200 300\n75 move 1 220 280\n80 clock 30 33333\n81 release 1\n90 key T\n"
          "95 move 0 310 410\n96 clock 60 16667\n100 tap 0 250 500\n140 tap 0 200 940\n150 wheel -2\n"
          "170 key Backspace\n175 tap 0 300 400\n");
    std::filesystem::create_directories(file("data"));
    write("data/ZOQ.json", "{\"rizadozeza\": 1234, \"meme0\": 3}");
    const std::string rec = file("rec.txt");
    Result r = run("--headless --frames 260 --seed 5 --scene game --input '" + file("session.txt") + "' --record '" +
                   rec + "' --dump-state '" + file("first.json") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string script = read("rec.txt");
    EXPECT_NE(script.find("--seed 5 --scene game --frames 260"), std::string::npos) << script;
    EXPECT_EQ(script.find("--flash-safe"), std::string::npos) << script;
    EXPECT_TRUE(std::filesystem::exists(rec + ".data/ZOQ.json")) << "the data folder as the session found it";
    EXPECT_FALSE(std::filesystem::exists(rec + ".data/YOLO")) << "copied before the session saved";

    std::filesystem::copy(rec + ".data", file("again"));
    r = run("--headless --frames 260 --seed 5 --scene game --input '" + rec + "' --dump-state '" + file("second.json") +
                "' --data-dir '" + file("again") + "'",
            false);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read("second.json"), read("first.json"));

    r = run("--headless --frames 5 --record '" + file("no/such/dir/rec.txt") + "'");
    EXPECT_NE(r.code, 0);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("rec.txt"), std::string::npos) << r.err;
}

// Sessions that each change one thing replay to the same dump: taps the console's open prompt box
// swallows, a finger moved along one axis only, frame times that change at an unchanged rate.
TEST_F(Runner, RecordedSessionsReplayOneChangeAtATime) {
    const struct {
        const char* what;
        const char* script;
    } cases[] = {
        {"prompt",
         "20 tap 0 300 600\n60 key Control\n70 tap 0 300 600\n80 press 1 100 700\n90 release 1\n"
         "120 answer 000000\n130 tap 0 300 600\n"},
        {"one axis",
         "60 press 0 300 600\n70 move 0 300 650\n80 move 0 340 650\n90 move 0 340 640\n100 release 0\n120 tap 0 300 "
         "600\n"},
        {"frame times",
         "0 clock 60 16667\n30 clock 60 25000\n40 clock 60 12000\n50 tap 0 320 620\n"
         "60 clock 30 33333\n70 clock 30 40000\n80 tap 0 280 640\n90 clock 60 16667\n100 tap 0 300 600\n"},
    };
    for (const auto& c : cases) {
        const std::string tag = std::string(c.what) == "one axis" ? "axis"
                                : std::string(c.what) == "prompt" ? "prompt"
                                                                  : "times";
        write(tag + ".txt", c.script);
        const std::string rec = file(tag + "-rec.txt");
        Result r =
            run("--headless --frames 160 --seed 9 --scene game --input '" + file(tag + ".txt") + "' --record '" + rec +
                    "' --dump-state '" + file(tag + "-first.json") + "' --data-dir '" + file(tag + "-data") + "'",
                false);
        ASSERT_EQ(r.code, 0) << c.what << r.err;
        std::filesystem::copy(rec + ".data", file(tag + "-again"));
        r = run("--headless --frames 160 --seed 9 --scene game --input '" + rec + "' --dump-state '" +
                    file(tag + "-second.json") + "' --data-dir '" + file(tag + "-again") + "'",
                false);
        ASSERT_EQ(r.code, 0) << c.what << r.err;
        EXPECT_EQ(read(tag + "-second.json"), read(tag + "-first.json")) << c.what << "\n" << read(tag + "-rec.txt");
        const json d = json::parse(read(tag + "-first.json"), nullptr, false);
        EXPECT_GT(d["totalclicks"].get<int>(), 0) << c.what << ": the session reached the game";
    }
}

TEST_F(Runner, BackspaceOnTheMainScreenEndsTheRunWithSuccess) {
    write("back.txt", "300 key Backspace\n");
    const Result r = run("--headless --scene game --frames 2000 --input '" + file("back.txt") + "' --dump-state '" +
                         file("d.json") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const json d = json::parse(read("d.json"), nullptr, false);
    EXPECT_EQ(d["frame"], 301) << "the app ends after the frame with the key";
    EXPECT_TRUE(std::filesystem::exists(file("data/YOLO"))) << "and saved first";
}

// Reduced flashing: the flag or the environment turns it on and the dump says so; without either
// the dump has no such field, as before the mode existed. A value the game cannot read is said.
TEST_F(Runner, FlashSafeComesFromTheFlagOrTheEnvironment) {
    struct Case {
        const char* env;  // FIZZARO_FLASH_SAFE, or null for unset
        const char* flags;
        bool on, warned;
    } cases[] = {
        {nullptr, "", false, false}, {nullptr, "--flash-safe", true, false},
        {"1", "", true, false},      {"on", "", true, false},
        {"0", "", false, false},     {"0", "--flash-safe", true, false},
        {"", "", false, false},      {"maybe", "", false, true},
    };
    for (const Case& c : cases) {
        const std::string env =
            c.env ? std::string("FIZZARO_FLASH_SAFE='") + c.env + "' " : "unset FIZZARO_FLASH_SAFE; ";
        const Result r =
            run_with(env, std::string("--headless --frames 20 --dump-state '") + file("dump.json") + "' " + c.flags);
        const std::string what = env + c.flags;
        ASSERT_EQ(r.code, 0) << what << r.err;
        const json d = json::parse(read("dump.json"), nullptr, false);
        EXPECT_EQ(d.contains("flash_safe"), c.on) << what;
        if (c.on) {
            EXPECT_EQ(d["flash_safe"], true) << what;
        }
        EXPECT_EQ(r.err.find("fizzaro: FIZZARO_FLASH_SAFE") != std::string::npos, c.warned) << what << r.err;
    }
}

// From a cold start (intro, warning, game) the same seed and taps end in the same state dump with
// reduced flashing on or off: the mode changes how things look, never when they happen.
TEST_F(Runner, ReducedFlashingScoresTheSameFromAColdStart) {
    std::string taps = "40 tap 0 300 500\n";  // skips the intro
    for (int f = 150; f < 400; f += 40)
        taps += std::to_string(f) + " tap 0 300 150\n";  // the warning, away from its band
    for (int f = 420; f < 800; f += 4)
        taps += std::to_string(f) + " tap 0 " + std::to_string(60 + (f * 37) % 480) + " " +
                std::to_string(250 + (f * 53) % 600) + "\n";
    write("cold.txt", taps);
    json dumps[2];
    for (int on = 0; on < 2; ++on) {
        const std::string data = file(on ? "data-on" : "data-off");
        std::filesystem::create_directories(data);
        std::string memes = "{\"rizadozeza\": 0, \"warning\": 1";
        for (int i = 0; i < 15; ++i) memes += ", \"meme" + std::to_string(i) + "\": 40";
        std::ofstream(data + "/ZOQ.json") << memes << "}";
        const Result r =
            run_with("unset FIZZARO_FLASH_SAFE; ",
                     "--headless --frames 820 --seed 3 --data-dir '" + data + "' --input '" + file("cold.txt") +
                         "' --dump-state '" + file("cold.json") + "'" + (on ? " --flash-safe" : ""),
                     false);
        ASSERT_EQ(r.code, 0) << r.err;
        dumps[on] = json::parse(read("cold.json"), nullptr, false);
        ASSERT_FALSE(dumps[on].is_discarded());
        EXPECT_EQ(dumps[on].value("flash_safe", false), on == 1);
        dumps[on].erase("flash_safe");
        dumps[on]["oZOQ"].erase("hue");  // the colours cycle slower with the mode on, by design
    }
    EXPECT_EQ(dumps[0]["scene"], "room_game") << "the taps reached the game";
    EXPECT_EQ(dumps[0]["warning"], 1) << "through the warning screen";
    EXPECT_GT(dumps[0]["totalgot"].get<double>(), 1000) << "and scored there with the memes";
    EXPECT_EQ(dumps[1], dumps[0]) << "on:\n" << dumps[1].dump(1) << "\noff:\n" << dumps[0].dump(1);
}

// A session recorded with reduced flashing replays with it, whether the flag or the environment
// asked for it.
TEST_F(Runner, RecordingWithReducedFlashingReplaysWithIt) {
    for (const char* how : {"--flash-safe", ""}) {
        const std::string rec = file("safe.txt");
        const Result r = run_with(*how ? "unset FIZZARO_FLASH_SAFE; " : "FIZZARO_FLASH_SAFE=1 ",
                                  std::string("--headless --frames 20 --scene game --record '") + rec + "' " + how);
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string script = read("safe.txt");
        EXPECT_NE(script.find("--scene game --flash-safe --frames 20"), std::string::npos) << script;
    }
}

TEST_F(Runner, FramesOutWritesEveryFramesPixels) {
    const Result r = run("--headless --frames 15 --frames-out '" + file("frames.raw") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(std::filesystem::file_size(file("frames.raw")), 15u * 600 * 1000 * 4);
    const Result bad = run("--headless --frames 15 --frames-out '" + file("no/such/dir/frames.raw") + "'");
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(lines(bad.err), 1) << bad.err;
}

// The bench figures of an idle game scene: as many frames as were run, each row ordered median <=
// p99 <= max, CPU times finite and positive, some draw calls every frame, and the entity count
// the state dump holds at the end (idle, it does not change).
TEST_F(Runner, BenchPrintsFrameCosts) {
    const Result r = run("--headless --scene game --frames 120 --bench --dump-state '" + file("d.json") + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream in(r.out);
    std::map<std::string, std::array<double, 3>> rows;
    int frames = -1;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, std::regex(R"(bench: (\d+) frames)"))) frames = std::stoi(m[1]);
        if (std::regex_match(line, m, std::regex(R"(bench: ([a-z ]+?) +median (\S+) +p99 (\S+) +max (\S+))")))
            rows[m[1]] = {std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
    }
    EXPECT_EQ(frames, 120) << r.out;
    ASSERT_EQ(rows.size(), 4u) << r.out;
    for (const auto& [name, v] : rows) {
        EXPECT_LE(v[0], v[1]) << name;
        EXPECT_LE(v[1], v[2]) << name;
        EXPECT_TRUE(std::isfinite(v[2])) << name;
    }
    const auto& cpu = rows["cpu ms main thread"];
    const auto& wall = rows["wall ms per frame"];
    EXPECT_GT(cpu[0], 0);
    EXPECT_LT(cpu[0], 1000) << "a second of CPU for the median frame of an idle scene";
    // One thread cannot use more CPU than the wall clock lets pass (a millisecond for the clocks' steps).
    EXPECT_LE(cpu[0], wall[0] + 1.0) << r.out;
    EXPECT_GE(rows["draw calls"][0], 1);
    const json d = json::parse(read("d.json"), nullptr, false);
    ASSERT_TRUE(d.is_object());
    int entities = 0;
    for (const auto& [kind, n] : d["entities"].items()) entities += n.get<int>();
    for (double v : rows["entities"]) EXPECT_EQ(v, entities) << r.out;
}

// The warm-up, the intro and the warning draw from the atlas's early pages alone (the baker's
// kEarlyArt): art they draw that the list lacks would pull a late, full page in during the intro.
TEST_F(Runner, FirstScreensDrawOnlyFromTheEarlyPages) {
    std::ifstream in(std::string(FIZZARO_TEST_ASSET_DIR) + "/manifest.json");
    const json m = json::parse(in, nullptr, false);
    ASSERT_TRUE(m.is_object());
    const int early = m.value("early_pages", 0);
    ASSERT_GT(early, 0);
    const Result r = run("--headless --frames 450 --bench");  // a fresh start: the intro, then the warning
    ASSERT_EQ(r.code, 0) << r.err;
    std::smatch pages;
    if (!std::regex_search(r.out, pages, std::regex(R"(atlas pages on the GPU (\d+) of)")))
        GTEST_SKIP() << "no GLES renderer here: " << r.err;
    EXPECT_EQ(std::stoi(pages[1]), early) << r.out;
}

// A new player's idle game screen draws from the game screen's pages alone (the baker's kGameArt),
// and its first tap waits for no page beyond them: art either lacks would hold that many more pages
// at rest, or make the first tap wait for a full page. Once it has settled, every page only the
// warm-up and the intro draw (the manifest's intro pages: kFirstFrameArt, kFirstScreensArt) is let
// go and no draw brings one back, not even the first tap's; art the game screen draws on them would
// keep one, art the first tap draws would bring one back.
TEST_F(Runner, IdleGameScreenAndItsFirstTapDrawFromTheGamePages) {
    std::ifstream in(std::string(FIZZARO_TEST_ASSET_DIR) + "/manifest.json");
    const json m = json::parse(in, nullptr, false);
    ASSERT_TRUE(m.is_object());
    const int game = m.value("game_pages", 0), intro = m.value("intro_pages", 0);
    ASSERT_GT(game, m.value("early_pages", 0));
    ASSERT_GE(intro, 2) << "the warm-up's page and the intro's";
    const std::regex line(
        R"(atlas pages on the GPU (\d+) of .*waited for by a draw \d+ .*beyond the game screen's (\d+); released (\d+), drawn again (\d+))");
    std::smatch got;
    const Result idle = run("--headless --scene game --frames 400 --bench");
    ASSERT_EQ(idle.code, 0) << idle.err;
    if (!std::regex_search(idle.out, got, line)) GTEST_SKIP() << "no GLES renderer here: " << idle.err;
    const int released = std::stoi(got[3]);
    EXPECT_EQ(released, intro) << "an intro page stayed, drawn by the game screen: " << idle.out;
    EXPECT_EQ(std::stoi(got[1]) + released, game) << "a released page came back, or a page beyond: " << idle.out;
    std::filesystem::remove_all(file("data"));
    write("tap.txt", "360 tap 0 300 500\n");
    const Result tap = run("--headless --scene game --frames 363 --bench --input '" + file("tap.txt") + "'");
    ASSERT_EQ(tap.code, 0) << tap.err;
    ASSERT_TRUE(std::regex_search(tap.out, got, line)) << tap.out;
    EXPECT_EQ(std::stoi(got[2]), 0) << "the first tap waited for a page: " << tap.out;
    EXPECT_EQ(std::stoi(got[4]), 0) << "the first tap drew from a released intro page: " << tap.out;
}

// The pages beyond the game screen's that the art `skin` draws at rest (skin_art.h) lies on.
std::set<int> rest_pages(Assets& assets, int skin) {
    std::set<int> own;
    for (const ArtFrames& a : kSkinRestArt[static_cast<std::size_t>(skin)]) {
        const Sprite& s = assets.sprite(a.name);
        EXPECT_FALSE(s.placeholder) << a.name;
        const int end = a.count < 0 ? s.frame_count() : std::min(s.frame_count(), a.first + a.count);
        for (int f = a.first; f < end; ++f)
            if (s.frames[static_cast<std::size_t>(f)].page >= assets.game_pages())
                own.insert(s.frames[static_cast<std::size_t>(f)].page);
    }
    return own;
}

// A returning player's idle game screen holds the game screen's pages and at most the pages of the
// art its skin draws at rest (skin_art.h): art a skin draws that its list lacks would keep one of the
// large pages it shares with the frenzy's art.
TEST_F(Runner, EachSkinsIdleGameScreenHoldsTheGamePagesAndItsOwnArtsPages) {
    Assets assets;
    ASSERT_TRUE(assets.load(FIZZARO_TEST_ASSET_DIR));
    const int game = assets.game_pages();
    for (int skin = 1; skin < kSkins; ++skin) {
        const std::set<int> own = rest_pages(assets, skin);
        std::filesystem::remove_all(file("data"));
        std::filesystem::create_directories(file("data"));
        Files files(file("data"));
        std::string save = R"({"warning":1,"version":2,"skin":)" + std::to_string(skin);
        for (int i = 0; i < kSkins; ++i) save += ",\"skinu" + std::to_string(i) + "\":1";
        ASSERT_TRUE(encrypt(files, kSaveFile, save + "}", settings::save_key));
        const Result r = run("--headless --scene game --frames 150 --bench");
        ASSERT_EQ(r.code, 0) << r.err;
        std::smatch got;
        if (!std::regex_search(r.out, got, std::regex(R"(atlas pages on the GPU \d+ of \d+ \(pages([ \d]*)\))")))
            GTEST_SKIP() << "no GLES renderer here: " << r.err;
        std::set<int> held;
        std::istringstream in(got[1].str());
        for (int p; in >> p;)
            if (p >= game) held.insert(p);
        // NOTE: a page asked for ahead and not drawn yet may still be decoding on a busy machine
        EXPECT_TRUE(std::includes(own.begin(), own.end(), held.begin(), held.end()))
            << "skin " << skin << ": " << r.out;
    }
}

// The pages a skin's game screen holds at rest hold nothing else: a frame two skins draw lies on a
// small page those skins share, not on a page of the other one's art.
TEST(BakedSkinArt, EachSkinsRestPagesHoldOnlyArtThatSkinDraws) {
    Assets assets;
    ASSERT_TRUE(assets.load(FIZZARO_TEST_ASSET_DIR));
    for (int skin = 1; skin < kSkins; ++skin) {
        const auto drawn = [&](std::string_view name, int f) {
            return std::ranges::any_of(kSkinRestArt[static_cast<std::size_t>(skin)], [&](const ArtFrames& a) {
                return a.name == name && f >= a.first && (a.count < 0 || f < a.first + a.count);
            });
        };
        const std::set<int> own = rest_pages(assets, skin);
        for (const auto& [name, s] : assets.sprites())
            for (int f = 0; f < s.frame_count(); ++f)
                if (own.contains(s.frames[static_cast<std::size_t>(f)].page) && !drawn(name, f))
                    ADD_FAILURE() << "skin " << skin << " holds page " << s.frames[static_cast<std::size_t>(f)].page
                                  << " for " << name << " frame " << f << ", which it does not draw at rest";
    }
}

// A caption in fontImpact may come on the quiet game screen long after a frenzy: it brings back a
// small page of late fonts, not one of the frenzy's large pages of art.
TEST(BakedPages, TheCaptionFontLiesOnAPageOfFontsAlone) {
    Assets assets;
    ASSERT_TRUE(assets.load(FIZZARO_TEST_ASSET_DIR));
    const int page = assets.font("fontImpact").page;
    ASSERT_GE(page, assets.game_pages());
    for (const auto& [name, s] : assets.sprites())
        for (const Frame& f : s.frames) EXPECT_NE(f.page, page) << name << " shares the caption font's page";
    const PageSize size = assets.page_sizes()[static_cast<std::size_t>(page)];
    EXPECT_LE(std::size_t(size.w) * std::size_t(size.h) * 4, std::size_t{2} << 20) << size.w << " x " << size.h;
}

}  // namespace

// A headless run told to stop (SIGTERM, SIGINT, SIGHUP when its terminal goes away) saves what was won and ends
// cleanly, well before the autosave would have come (at --fps 600 that is 6,000 frames in).
TEST_F(Runner, QuitSignalsSaveAndEndTheRun) {
    write("taps.txt", "12 tap 0 300 500\n14 tap 0 300 500\n16 tap 0 300 500\n18 tap 0 300 500\n");
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
        std::filesystem::remove_all(file("data"));
        std::filesystem::remove(file("trace.jsonl"));
        const std::string cmd = std::string("exec '") + FIZZARO_RUNNER +
                                "' --headless --scene game --fps 600 --input '" + file("taps.txt") + "' --trace '" +
                                file("trace.jsonl") + "' --dump-state '" + file("d.json") + "' --data-dir '" +
                                file("data") + "' 2> '" + file("stderr") + "'";
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Past the taps, then the signal.
        for (int k = 0; k < 600 && lines(read("trace.jsonl")) < 40; ++k) ::usleep(50'000);
        ::kill(pid, sig);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself: " << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0) << read("stderr");
        const json d = json::parse(read("d.json"), nullptr, false);
        ASSERT_TRUE(d.is_object());
        EXPECT_LT(d["frame"].get<int>(), 6000) << "the autosave must not be what saved";
        ASSERT_GT(d["totalclicks"].get<int>(), 0);
        Files files(file("data"));
        const auto text = decrypt(files, kSaveFile, settings::save_key);
        ASSERT_TRUE(text) << "no save written on " << sig;
        const auto saved = parse_save(*text);
        ASSERT_TRUE(saved);
        EXPECT_EQ(load_key(*saved, "totalclicks"), d["totalclicks"].get<double>());
        EXPECT_EQ(load_key(*saved, "rizadozeza"), d["rizadozeza"].get<double>());
    }
}

// When saving fails (a temporary file that cannot be made stands in for a full or read-only disk,
// even for root; it is put there once the run has started, since a start clears it away), the run
// says so once and its exit code tells that the last save failed.
TEST_F(Runner, RunWhoseLastSaveFailedExitsThree) {
    const std::string cmd = std::string("exec '") + FIZZARO_RUNNER + "' --headless --scene game --fps 600 --trace '" +
                            file("trace.jsonl") + "' --data-dir '" + file("data") + "' 2> '" + file("stderr") + "'";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int k = 0; k < 600 && lines(read("trace.jsonl")) < 20; ++k) ::usleep(50'000);
    std::filesystem::create_directories(file("data/YOLO.tmp"));
    ::kill(pid, SIGTERM);  // the quit's save is the one that fails
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const std::string err = read("stderr");
    EXPECT_EQ(WEXITSTATUS(status), 3) << err;
    EXPECT_EQ(lines(err), 2) << err;
    EXPECT_NE(err.find("fizzaro: cannot save the game"), std::string::npos) << err;
    EXPECT_NE(err.find("fizzaro: the last save of this run failed"), std::string::npos) << err;
}
