// verify_session against sessions the runner really played and recorded: a tapping session verifies
// (from a new player and from the save the first one left), ending in the rendered run's state dump
// and its save; a score its input cannot reach differs; the developer console marks a session; bad
// scripts and saves, sessions past the limits and other builds' sessions are refused unplayed; and
// several replays at once do not meet.
#include "runner/verify.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/startup/app.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "runner/dump.h"
#include "runner/verify_hook.h"
#include "scratch.h"

using fz::VerifyClaim;
using fz::VerifyLimits;
using fz::VerifyResult;
using nlohmann::json;
using Outcome = fz::VerifyResult::Outcome;

namespace {

// The first number caps a claim's frames and the second its script size in bytes, here 1,048,576.
// The recorded sessions stay below both, so with these limits the outcome is decided by something
// other than length.
const VerifyLimits kRoomy{1'000'000, 1u << 20};

// Reads in binary because recordings, dumps and saves are compared byte for byte. A missing file
// gives an empty string, so a new player's run that wrote no save ends with an empty `saved`.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A session the runner played headless, from the start of the app (intro, warning, game), recorded.
struct Played {
    std::string start_save, recording, dump, saved;  // saved: "YOLO" after the run, when it quit
    std::string log;                                 // the run's stderr
    json state;
    std::uint64_t seed = 0;
    // Frames and score come from the run's own dump, so the claim states what the runner really
    // reached. The values go in by position: build, starting save, script, seed, frames, score.
    // `state` must be a JSON object here.
    VerifyClaim claim() const {
        return {std::string(fz::build_id()),
                start_save,
                recording,
                seed,
                state["frame"].get<std::int64_t>(),
                state["rizadozeza"].get<std::int64_t>()};
    }
};

// Runs the real runner through the shell, waits for it to exit, then reads back the files it left.
// An empty start_save means a new player, and no YOLO file is written.
Played play(const std::string& name, const std::string& script, std::uint64_t seed, int frames,
            const std::string& start_save = "") {
    const auto dir = scratch::folder("fz_verify_" + name);
    std::filesystem::create_directories(dir / "data");
    // The temporary stream closes at the end of the statement, so the save is on disk before the
    // runner starts. The script below is written the same way.
    if (!start_save.empty()) std::ofstream(dir / "data/YOLO", std::ios::binary) << start_save;
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string("'") + FIZZARO_RUNNER + "' --headless --seed " + std::to_string(seed) +
                            " --frames " + std::to_string(frames) + " --data-dir '" + (dir / "data").string() +
                            "' --input '" + (dir / "script.txt").string() + "' --record '" +
                            (dir / "rec.txt").string() + "' --dump-state '" + (dir / "dump.json").string() + "' 2> '" +
                            (dir / "stderr").string() + "'";
    const int status = std::system(cmd.c_str());
    // EXPECT and not ASSERT, because ASSERT returns void and this function returns a value. After
    // a failed run the caller still gets a Played, built from whatever files exist.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir / "stderr");
    Played p;
    p.start_save = start_save;
    p.recording = slurp(dir / "rec.txt");
    p.dump = slurp(dir / "dump.json");
    p.saved = slurp(dir / "data/YOLO");
    p.log = slurp(dir / "stderr");
    // With exceptions off, a dump that does not parse becomes a discarded value instead of a
    // throw. The is_object check in the first test catches it.
    p.state = json::parse(p.dump, nullptr, false);
    p.seed = seed;
    return p;
}

// Taps through the warning at 400 (the game opens at 430), then a run of frenzy taps from 460 to
// 1300, past the first autosave; Backspace on the idle main screen saves and ends the app.
std::string tapping(int every) {
    std::string s = "400 tap 0 300 500\n";
    // A step of 7 writes 121 taps and a step of 5 writes 169. The pointer alternates between 0 and
    // 1, and the remainders scatter the taps over x 150 to 449 and y 300 to 699: tap 1 lands at
    // 187, 353 and tap 9 at 183, 377.
    for (int f = 460, i = 0; f <= 1300; f += every, ++i)
        s += std::to_string(f) + " tap " + std::to_string(i % 2) + " " + std::to_string(150 + (i * 37) % 300) + " " +
             std::to_string(300 + (i * 53) % 400) + "\n";
    return s + "1600 key Backspace\n";
}

// The console: Control, then the answers to the prompts it brings, all queued at frame 600.
std::string console(const std::vector<std::string>& answers) {
    // The tap at 400 only dismisses the warning. That leaves two taps that earn, one at 460 before
    // the console and one at 700 after it.
    std::string s = "400 tap 0 300 500\n460 tap 0 300 500\n600 key Control\n";
    for (const auto& a : answers) s += "600 answer " + a + "\n";
    return s + "700 tap 0 300 500\n";
}

// Holds two recorded sessions, played once for the whole suite. The tests only read them; a test
// that needs a false claim changes its own copy from claim().
class Verify : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // 2000 frames reach past the Backspace at 1600, so the quit ends the run and not the frame
        // limit. Without the quit there would be no final save to compare.
        first_ = new Played(play("first", tapping(7), 7, 2000));
        // Has to follow the first session, because it starts from the save that one left.
        second_ = new Played(play("second", tapping(5), 11, 2000, first_->saved));
    }
    static void TearDownTestSuite() {
        delete first_;
        delete second_;
    }
    static Played* first_;
    static Played* second_;
};
Played* Verify::first_ = nullptr;
Played* Verify::second_ = nullptr;

TEST_F(Verify, RecordedTappingSessionsVerifyToTheRunsDumpAndSave) {
    for (const Played* p : {first_, second_}) {
        // Stops before the key lookups below, which would throw on a value that is not an object.
        ASSERT_TRUE(p->state.is_object()) << p->dump;
        ASSERT_EQ(p->state["frame"], 1601) << "the app ended after the Backspace frame";
        ASSERT_GT(p->state["rizadozeza"].get<int>(), 100) << "the taps earned";
        ASSERT_FALSE(p->saved.empty()) << "the quit saved";
        std::string replayed;
        testing::internal::CaptureStderr();
        // The hook sees the App at the end of the replay. Indent, replacement of invalid UTF-8 and
        // the final newline must equal those of the runner's dump file, since the two texts are
        // compared whole.
        const VerifyResult r = fz::verify_session(p->claim(), kRoomy, [&](App& app) {
            replayed =
                dump_state(app.game(), app.frames_run()).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
        });
        const std::string replay_log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(replay_log.find("YOLO:"), std::string::npos) << "a replay keeps the game's load log to itself";
        if (!p->start_save.empty()) {
            EXPECT_NE(p->log.find("YOLO: "), std::string::npos) << "the game itself logs the save it loaded";
        }
        EXPECT_EQ(r.outcome, Outcome::Verified) << r.reason;
        EXPECT_EQ(r.score, p->state["rizadozeza"].get<std::int64_t>());
        EXPECT_EQ(r.reason, "");
        EXPECT_EQ(replayed, p->dump) << "the replay ends where the rendered run ended";
        EXPECT_EQ(r.end_save, p->saved) << "the save the game wrote at its end";
    }
    EXPECT_GT(second_->state["rizadozeza"], first_->state["rizadozeza"]) << "the second session began with the first's";
}

TEST_F(Verify, AScoreTheInputDoesNotReachDiffers) {
    const std::int64_t earned = first_->state["rizadozeza"].get<std::int64_t>();
    // Script and seed stay those of the first session, so each replay earns the same score. In the
    // last case the score is right and only the frame count can differ: the replay ends at 1601,
    // short of the claimed 1700.
    struct Case {
        const char* what;
        std::int64_t score, frames;
    } cases[] = {
        {"one more than earned", earned + 1, 1601},
        {"one less", earned - 1, 1601},
        {"a forged high score", 9'000'000'000'000, 1601},
        {"the earned score but frames past the quit", earned, 1700},
    };
    for (const Case& c : cases) {
        VerifyClaim claim = first_->claim();
        claim.score = c.score;
        claim.frames = c.frames;
        const VerifyResult r = fz::verify_session(claim, kRoomy);
        EXPECT_EQ(r.outcome, Outcome::Differs) << c.what;
        EXPECT_EQ(r.score, earned) << c.what << ": the replay's own score";
        EXPECT_NE(r.reason, "") << c.what;
    }
}

TEST_F(Verify, TheDeveloperConsoleMarksTheSession) {
    const std::string code = settings::access_code;
    // loom sets 5000 after the first earning tap, and the tap at 700 makes it 5001. In the other
    // two cases both taps count, giving 2; they differ only in whether the console opened.
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        Outcome outcome;
        std::int64_t score;  // what the replay holds at frame 800
    } cases[] = {
        {"loom sets the currency", {code, "loom", "5000"}, Outcome::Console, 5001},
        {"opened and closed again at once", {code, "exit"}, Outcome::Console, 2},
        {"a wrong code leaves it closed", {"nope42"}, Outcome::Verified, 2},
    };
    for (const Case& c : cases) {
        // This script never quits, so the run stops at its limit of 800 frames and the claim
        // carries that count.
        const Played p = play("console", console(c.answers), 3, 800);
        // Checks the runner's own score first, so a script that played out differently is not
        // mistaken for a replay error.
        ASSERT_EQ(p.state["rizadozeza"], c.score) << c.what << "\n" << p.recording;
        const VerifyResult r = fz::verify_session(p.claim(), kRoomy);
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << r.reason;
        EXPECT_EQ(r.score, c.score) << c.what;
    }
}

TEST_F(Verify, UnreadableScriptsAndSavesAreBadInput) {
    const std::string rec = first_->recording;
    std::string not_json;
    // The closing brace is missing but the encoding is proper, so decoding succeeds and reading
    // the JSON is what fails.
    encode_save("{\"rizadozeza\": 1", settings::save_key, not_json);
    std::string damaged;  // the first session's end, one digit of the currency changed under its check
    const std::string end_text = *decode_save(first_->saved, settings::save_key);
    std::string changed = end_text;
    // 13 is the length of the quoted key and its colon, so this overwrites the first character of
    // the value and leaves the stored check as it was.
    changed.replace(changed.find("\"rizadozeza\":") + 13, 1, "9");
    // A value that already began with 9 would leave the save undamaged, and its case below would
    // test nothing.
    ASSERT_NE(changed, end_text);
    encode_save(changed, settings::save_key, damaged);
    // The first cut keeps frame, verb and pointer but loses the coordinates, as "460 press 0 " is
    // 12 characters long. The second keeps only the three digits of the frame number.
    struct Case {
        const char* what;
        std::string input, start_save;
        std::int64_t frames;
    } cases[] = {
        {"cut inside a press line", rec.substr(0, rec.find("460 press 0 ") + 12), "", 1601},
        {"cut after a frame number", rec.substr(0, rec.find("460 ") + 3), "", 1601},
        {"garbage", std::string("\x7f\x01\xff zz\n", 7) + "12 jump 0 0 0\n", "", 1601},
        {"an unknown key", "400 key Escape\n", "", 1601},
        {"a pointer out of range", "400 tap 9 300 500\n", "", 1601},
        {"a save that is no cipher", rec, "12\nabc\n", 1601},
        {"a save whose text is no JSON object", rec, not_json, 1601},
        {"a save whose check does not match", rec, damaged, 1601},
        {"negative frames", rec, "", -1},
    };
    for (const Case& c : cases) {
        // All fields the case does not set come from a claim that verifies, so the refusal is due
        // to the case's own values.
        VerifyClaim claim = first_->claim();
        claim.input = c.input;
        claim.start_save = c.start_save;
        claim.frames = c.frames;
        const VerifyResult r = fz::verify_session(claim, kRoomy);
        EXPECT_EQ(r.outcome, Outcome::BadInput) << c.what << ": " << r.reason;
        EXPECT_NE(r.reason, "") << c.what;
        EXPECT_EQ(r.end_save, "") << c.what;
    }
}

TEST_F(Verify, LimitsAndOtherBuildsAreRefusedBeforeAnyReplay) {
    const VerifyClaim good = first_->claim();
    // The first two cases are over a limit by exactly one. The 5000 garbage bytes would be
    // BadInput if they were parsed, so TooLong against a limit of 4000 shows that size is checked
    // first.
    struct Case {
        const char* what;
        VerifyClaim claim;
        VerifyLimits limits;
        Outcome outcome;
    } cases[] = {
        {"one frame past the limit", good, {1600, 1u << 20}, Outcome::TooLong},
        {"a script one byte past the limit", good, {1'000'000, good.input.size() - 1}, Outcome::TooLong},
        {"a long garbage script is measured, not read",
         {good.build, "", std::string(5000, '\x01'), 7, 10, 0},
         {1'000'000, 4000},
         Outcome::TooLong},
        {"another build",
         {"0.1.0-0000000000000000", "", good.input, 7, 1601, good.score},
         kRoomy,
         Outcome::UnknownBuild},
        {"no build", {"", "", good.input, 7, 1601, good.score}, kRoomy, Outcome::UnknownBuild},
    };
    for (const Case& c : cases) {
        bool replayed = false;
        const VerifyResult r = fz::verify_session(c.claim, c.limits, [&](App&) { replayed = true; });
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << r.reason;
        EXPECT_FALSE(replayed) << c.what;
        EXPECT_NE(r.reason, "") << c.what;
    }
    // Both limits are inclusive: exactly 1601 frames and exactly the script's size still verify.
    EXPECT_EQ(fz::verify_session(good, {1601, good.input.size()}).outcome, Outcome::Verified) << "at the limits";
    EXPECT_TRUE(
        std::regex_match(std::string(fz::build_id()), std::regex(std::string(settings::version) + "-[0-9a-f]{16}")))
        << fz::build_id();
}

TEST_F(Verify, ReplaysOnSeveralThreadsAtOnceDoNotMeet) {
    const std::vector<VerifyClaim> claims = {first_->claim(), second_->claim()};
    // Filled with values that no good replay returns, so a slot left unwritten fails the checks
    // below.
    std::vector<VerifyResult> results(8, VerifyResult{Outcome::TooLong, -1, {}, {}});
    std::vector<std::thread> threads;
    // Neighbouring threads replay different sessions, so state leaking between replays would show
    // as a wrong outcome or save. Each thread writes only its own slot, and i is captured by value
    // because the loop goes on changing it.
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = fz::verify_session(claims[i % 2], kRoomy); });
    // The results may be read only after every join, and destroying a thread that is still
    // joinable would terminate the program.
    for (auto& t : threads) t.join();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Played& p = i % 2 ? *second_ : *first_;
        EXPECT_EQ(results[i].outcome, Outcome::Verified) << i << ": " << results[i].reason;
        EXPECT_EQ(results[i].end_save, p.saved) << i;
    }
}

}  // namespace
