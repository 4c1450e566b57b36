// The developer console: the access gesture's steps, the code (by gesture and by Control), the
// commands, what nonsense number answers do, the statistics text and oDev's header taps.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "console_rig.h"
#include "economy/catalogue.h"
#include "economy/save.h"
#include "platform/gfx/recording/recording_renderer.h"
#include "services/oDev.h"

namespace {
// Both the code prompt and the command prompt carry this title, so the tests tell them apart by
// their place in the history: with Control, entry 0 is the code and entry 1 the command.
const std::string kHello = "ANANIMUS DEEP WEB ACCESS CONSOLE";
}

TEST(Gesture, SlidingThroughTheFourStepsAsksForTheCodeWithATipAtEachStep) {
    ConsoleRig r;
    // Step 0 wants more than 4 seconds and the later steps more than 2, so 4.1 and 2.1 pass each
    // limit by only a few frames.
    r.hold_step(0, 4.1);
    EXPECT_EQ(r.ghost().step, 1);
    r.hold_step(1, 2.1);
    EXPECT_EQ(r.ghost().step, 2);
    r.hold_step(2, 2.1);
    EXPECT_EQ(r.ghost().step, 3);
    EXPECT_EQ(r.hp.audio.play_count("sndTip"), 3);
    EXPECT_EQ(r.asked(), 0u);
    // The answer is queued before the last hold because the prompt comes up during that hold.
    r.answer(settings::access_code);
    r.hold_step(3, 2.1);
    r.keep(2);
    ASSERT_GE(r.asked(), 1u);
    EXPECT_EQ(r.prompts().history()[0].title, kHello);
    EXPECT_EQ(r.prompts().history()[0].number, false);
    EXPECT_EQ(r.ghost().access, 1);
    EXPECT_EQ(r.asked(), 1u) << "the gesture asks for no command";
}

TEST(Gesture, HoldsMustBeExceededAndStep0StartsOverWhenAFingerLeaves) {
    ConsoleRig r;
    r.hold_step(0, 3.9);
    EXPECT_EQ(r.ghost().step, 0);
    r.hold(1, 0.5, 0.9);  // slides out of the bottom-left zone
    r.keep(1);
    EXPECT_EQ(r.ghost().count, 0);
    // The second 3.9 seconds shows that the first was thrown away: kept, the two would add up to
    // 7.8 and pass the step. At 60 frames a second this hold is 234 frames, and the 7 that follow
    // make 241, just over the 240 in 4 seconds.
    r.hold_step(0, 3.9);
    EXPECT_EQ(r.ghost().step, 0);
    r.keep(7);
    EXPECT_EQ(r.ghost().step, 1);
    EXPECT_EQ(r.ghost().count, 0);
}

TEST(Gesture, ALiftedFingerInStep2SendsItBackToStep0AndItsFullHold) {
    ConsoleRig r;
    r.hold_step(0, 4.1);
    r.hold_step(1, 2.1);
    r.hold_step(2, 1);
    ASSERT_EQ(r.ghost().step, 2);
    // Lifting a finger is harsher than sliding it out of its zone, which in step 2 only pauses the
    // count.
    r.lift(1);
    r.keep(1);
    EXPECT_EQ(r.ghost().step, 0);
    EXPECT_EQ(r.ghost().count, 0);
    // 2.5 seconds would complete any of the later steps, so staying at step 0 proves that the long
    // hold applies again.
    r.hold_step(0, 2.5);
    EXPECT_EQ(r.ghost().step, 0) << "step 0 needs its 4 seconds again";
}

// Each zone ends where the design puts its bound: a finger just across any bound holds nothing
// (step 0 starts its time over, the later steps stand still).
TEST(Gesture, AFingerJustOutsideItsZoneHoldsNothing) {
    // Each row leaves one coordinate well inside the zone and moves the other over a single bound,
    // so a failure names the bound that is wrong. In {1, 1, 0.9, 0.18}, x is far enough right and
    // only y is out.
    const struct {
        int step, pointer;
        double x, y;  // fractions of the screen, just across one bound
    } cases[] = {
        {0, 0, 0.22, 0.1},  {0, 0, 0.1, 0.22},  {0, 1, 0.22, 0.9},  {0, 1, 0.1, 0.78},
        {1, 0, 0.78, 0.1},  {1, 0, 0.9, 0.22},  {1, 1, 0.78, 0.5},  {1, 1, 0.9, 0.18},
        {2, 0, 0.22, 0.1},  {2, 0, 0.1, 0.22},  {2, 1, 0.78, 0.9},  {2, 1, 0.9, 0.78},
        {3, 0, 0.12, 0.05}, {3, 0, 0.05, 0.12}, {3, 1, 0.12, 0.95}, {3, 1, 0.05, 0.88},
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        // Setting the step directly spares every row the holds that lead up to it.
        r.ghost().step = c.step;
        r.hold_step(c.step, 0.5);
        const double held = r.ghost().count;
        ASSERT_GT(held, 0.4) << "step " << c.step << ": just inside both zones holds";
        r.hold(c.pointer, c.x, c.y);
        // Thirty frames are half a second. Even if they were wrongly counted, the total would be
        // about 1 second, too short to advance any step, so the step number alone can't reveal the
        // mistake and the count has to be compared too.
        r.keep(30);
        EXPECT_EQ(r.ghost().step, c.step) << c.step;
        EXPECT_EQ(r.ghost().count, c.step == 0 ? 0 : held)
            << "step " << c.step << ", pointer " << c.pointer << " at " << c.x << ", " << c.y;
    }
}

TEST(Gesture, AFingerSlidingOutPausesTheHoldAndSlidingBackContinuesIt) {
    ConsoleRig r;
    r.hold_step(0, 4.1);
    r.hold_step(1, 2.1);
    r.hold_step(2, 1.5);
    const double held = r.ghost().count;
    EXPECT_NEAR(held, 1.5, 0.02);
    r.hold(0, 0.5, 0.5);  // still held, out of its zone
    // 120 frames are 2 seconds, enough to finish the step by themselves if time outside the zone
    // counted.
    r.keep(120);
    EXPECT_EQ(r.ghost().step, 2);
    EXPECT_EQ(r.ghost().count, held);
    // 1.5 seconds held before the slide and 0.4 now make 1.9, still short of 2; the 10 frames
    // after that bring it to about 2.07.
    r.hold_step(2, 0.4);
    EXPECT_EQ(r.ghost().step, 2);
    r.keep(10);
    EXPECT_EQ(r.ghost().step, 3);
}

TEST(Gesture, AWrongCodeLeavesEverythingAsItWasAndIsAskedAgainWhileHeld) {
    ConsoleRig r;
    // A nonzero amount shows whether a command ran, since "play" would set it to 0.
    r.g().rizadozeza = 1234;
    r.hold_step(0, 4.1);
    r.hold_step(1, 2.1);
    r.hold_step(2, 2.1);
    r.answer("000000");
    r.hold_step(3, 2.1);
    r.keep(3);
    EXPECT_EQ(r.ghost().access, 0);
    EXPECT_GE(r.asked(), 2u) << "asked again in the following updates";
    EXPECT_EQ(r.g().rizadozeza, 1234);
    EXPECT_EQ(r.ghost().play, 0);
    r.lift(0);
    r.lift(1);
    r.keep(2);
    // The count is taken only after two updates with the fingers up, so a prompt from the end of
    // the hold isn't mistaken for a new one.
    const std::size_t asked = r.asked();
    r.keep(30);
    EXPECT_EQ(r.asked(), asked) << "no more prompts once the fingers lift";
    EXPECT_EQ(r.ghost().step, 0);
}

TEST(Console, ControlAndTheCodeOpenItWithACommandPromptAtOnce) {
    ConsoleRig r;
    r.g().rizadozeza = 500;
    r.open_console("play");
    EXPECT_EQ(r.ghost().access, 1);
    EXPECT_EQ(r.ghost().play, 1);
    EXPECT_EQ(r.g().rizadozeza, 0) << "play zeroes the currency at once";
    ASSERT_EQ(r.asked(), 2u);
    EXPECT_EQ(r.prompts().history()[1].title, kHello);

    // Only the code itself opens it: not a wrong one, nor the right one with more around it.
    const std::string code = settings::access_code;
    std::string lower = code;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Every entry has to differ from the code. The five-character prefix does so only while the
    // code is longer than that, and a code without capitals would equal its lower-case form, so
    // that entry then becomes the code with an "x" added.
    for (const std::string& typed : {std::string("ZOQ420"), code + "1", code + " ", " " + code, code.substr(0, 5),
                                     code + code, lower == code ? code + "x" : lower, std::string()}) {
        ConsoleRig wrong;
        wrong.answer(typed);
        wrong.key(Key::Control);
        wrong.frames(4);
        EXPECT_EQ(wrong.ghost().access, 0) << '"' << typed << '"';
        EXPECT_EQ(wrong.asked(), 1u) << '"' << typed << "\": no command prompt without the code";
    }
}

TEST(Console, AFifthFingerAsksForACommandOnlyWhenOpen) {
    ConsoleRig r;
    r.hold(4, 0.5, 0.5);
    r.frames(2);
    r.lift(4);
    EXPECT_EQ(r.asked(), 0u);
    r.open_console();
    // Opening the console raises prompts of its own, so the fifth finger's prompt is counted from
    // here.
    const std::size_t asked = r.asked();
    r.answer("skins");
    r.hold(4, 0.5, 0.5);
    r.frames(3);
    // The finger stays down for three frames yet brings one prompt: it asks once per press, not
    // once per frame.
    EXPECT_EQ(r.asked(), asked + 1);
    EXPECT_EQ(r.g().shared, 1);
}

TEST(Console, commands) {
    // Each row gives the whole expected state, so a command that also changes something it
    // shouldn't is caught. For {"loom", "777"}, the command prompt takes "loom", the number prompt
    // takes "777", and only the currency moves from 50 to 777.
    const struct {
        std::vector<std::string> answers;  // the command, then a number prompt's answer
        std::int64_t rizadozeza, totalgot;
        int access, play, shared;
        double fps;
    } cases[] = {
        {{"play"}, 0, 0, 1, 1, 0, 60},
        {{"loom", "777"}, 777, 0, 1, 0, 0, 60},
        {{"skins"}, 50, 1000000000, 1, 0, 1, 60},
        {{"rspeed", "30"}, 50, 0, 1, 0, 0, 30},
        {{"exit"}, 50, 0, 0, 0, 0, 60},
        {{"PLAY"}, 50, 0, 1, 0, 0, 60},  // any other answer does nothing
        {{"loom"}, 50, 0, 1, 0, 0, 60},  // the number prompt dismissed
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        r.open_console();
        // The amounts are set after opening, so they are the exact values the command starts from.
        r.g().rizadozeza = 50;
        r.g().totalgot = 0;
        for (const auto& a : c.answers) r.answer(a);
        // With the console already open, Control goes straight to the command prompt, so the first
        // queued answer is the command and not the code.
        r.key(Key::Control);
        r.frames(4);
        const std::string what = c.answers[0];
        EXPECT_EQ(r.g().rizadozeza, c.rizadozeza) << what;
        EXPECT_EQ(r.g().totalgot, c.totalgot) << what;
        EXPECT_EQ(r.ghost().access, c.access) << what;
        EXPECT_EQ(r.ghost().play, c.play) << what;
        EXPECT_EQ(r.g().shared, c.shared) << what;
        EXPECT_EQ(r.hp.clock.target_fps(), c.fps) << what;
        if (what == "skins") {
            EXPECT_EQ(r.g().totalspend, 1000000000);
            EXPECT_EQ(r.g().totalclicks, 1000000000);
            // Play time goes on growing in the frames after the command, hence the tolerance.
            EXPECT_NEAR(r.g().totaltime, 1e9, 1);
        }
        if (what == "rspeed") {
            // The step is measured in sixtieths of a second, so 30 frames a second give 60 / 30 =
            // 2.
            EXPECT_NEAR(r.g().t, 2, 1e-3) << "the frame step keeps real time";
        }
    }
}

TEST(Console, RestartStartsAgainFromTheSavedStateWithTheConsoleClosed) {
    ConsoleRig r;
    r.g().rizadozeza = 321;
    // Saving before "play" zeroes the currency means 321 can come back only from the file.
    save(r.g());
    r.open_console("play");
    ASSERT_EQ(r.g().rizadozeza, 0);
    r.run_command("restart");
    r.frames(12);
    EXPECT_EQ(r.scene().id(), RoomId::room_game);
    EXPECT_EQ(r.g().rizadozeza, 321);
    EXPECT_EQ(r.ghost().access, 0);
    EXPECT_EQ(r.ghost().play, 0);
}

// The console's restart leaves no off-screen image behind: the character's skin and lux images (and
// a share picture on an open share page) go with the scene they belonged to.
TEST(Console, RestartsHoldNoMoreImagesThanOneStart) {
    ConsoleRig r;
    r.frames(30);
    // Casting to a reference throws if the renderer is of another kind, so the test fails instead
    // of counting nothing.
    auto& rec = dynamic_cast<RecordingRenderer&>(r.g().pf.gfx);
    const int one_start = rec.surfaces_alive();
    ASSERT_GE(one_start, 2) << "the character's two images";
    for (int k = 0; k < 3; ++k) {
        r.open_console("play");
        r.run_command("restart");
        // The same 30 frames as before the baseline, so both counts are taken equally long after a
        // start.
        r.frames(30);
        ASSERT_EQ(r.scene().id(), RoomId::room_game);
        EXPECT_EQ(rec.surfaces_alive(), one_start) << "after restart " << k + 1;
    }
}

// Empty, text and non-finite answers are ignored; numbers out of range are clamped.
TEST(Console, NonsenseNumberAnswers) {
    const double big = 9007199254740992.0;  // 2^53
    // The two commands differ on the same input. "-5" and "0" set the currency to 0 but leave the
    // speed at 60; "12.7" is cut to 12 for the currency and kept whole for the speed; "0.5"
    // becomes 0 and, raised to the lowest speed, 1. Speeds stop at 600 and amounts at 2^53, up to
    // which a double holds every whole number exactly.
    const struct {
        const char* answer;
        std::int64_t rizadozeza;  // after "loom", from 50
        double fps;               // after "rspeed", from 60
    } cases[] = {
        {"", 50, 60},       {"lots", 50, 60}, {"12abc", 50, 60},
        {"-5", 0, 60},      {"0", 0, 60},     {"nan", 50, 60},
        {"inf", 50, 60},    {"-inf", 50, 60}, {"1e308", static_cast<std::int64_t>(big), 600},
        {"1e400", 50, 60},  // beyond a double: not a number at all
        {"12.7", 12, 12.7}, {"0.5", 0, 1},    {"100000", 100000, 600},
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        r.open_console();
        r.g().rizadozeza = 50;
        r.answer("loom");
        r.answer(c.answer);
        r.key(Key::Control);
        r.frames(4);
        EXPECT_EQ(r.g().rizadozeza, c.rizadozeza) << "loom " << c.answer;
        r.answer("rspeed");
        r.answer(c.answer);
        r.key(Key::Control);
        r.frames(4);
        EXPECT_EQ(r.hp.clock.target_fps(), c.fps) << "rspeed " << c.answer;
        r.frames(2);
        // A speed of zero or infinity would make the frame step infinite or zero, and everything
        // timed by it would break.
        EXPECT_TRUE(std::isfinite(r.g().t) && r.g().t > 0) << c.answer;
        EXPECT_EQ(r.ghost().access, 1) << c.answer;
    }
    // A platform whose prompt hands back the number as typed gets the same outcomes.
    std::int64_t v = 7;
    double fps = 7;
    for (const char* bad : {"", "nan", "inf", "x"}) {
        EXPECT_FALSE(loom_amount(bad, v)) << bad;
        EXPECT_FALSE(room_speed(bad, fps)) << bad;
    }
    // A negative speed is refused, whereas a negative amount is accepted and raised to 0.
    EXPECT_FALSE(room_speed("-1", fps));
    EXPECT_TRUE(loom_amount("1e308", v));
    EXPECT_EQ(v, static_cast<std::int64_t>(big));
}

TEST(Console, StatisticsText) {
    ConsoleRig r;
    Game& g = r.g();
    g.totaltime = 61;
    g.totalclicks = 12;
    g.totalgot = 34;
    g.totalspend = 5;
    g.meme[0] = 2;
    const std::string text = console_stats(g);
    // Cutting the text at "#MEMES" lets the totals be compared exactly; 61 seconds read as 01:01.
    EXPECT_EQ(text.substr(0, text.find("#MEMES")), "ACCESS GRANTED#01:01#CLICKS: 12#EARNED: 34#SPEND: 5");
    EXPECT_NE(text.find("#BEARDIE X2 (500)#WOW X0 (2K)#"), std::string::npos) << text;
    EXPECT_NE(text.find("#ANONYMOUS X0 (100M)#NEXT MEME: 500"), std::string::npos) << text;
    g.meme.fill(1000);  // every price above ten billion
    const std::string none = console_stats(g);
    // The last "#" begins the next-meme entry, which shows ten billion when no price is lower.
    EXPECT_EQ(none.substr(none.rfind('#')), "#NEXT MEME: 10000000000");
}

TEST(Console, StatisticsAreDrawnOnlyWhileOpen) {
    ConsoleRig r;
    auto drawn = [&] {
        // The recording is emptied first, so the search sees only what the next frame draws.
        r.hp.gfx.clear();
        r.frame();
        return !r.hp.gfx.find_text("ACCESS GRANTED").empty();
    };
    EXPECT_FALSE(drawn());
    r.open_console();
    EXPECT_TRUE(drawn());
    r.run_command("exit");
    EXPECT_FALSE(drawn());
}

TEST(DevOverlay, TenQuickHeaderTapsWithAShopPageWanted) {
    const struct {
        bool shop;
        double pause;  // seconds between taps
        double x;      // fraction of W
        bool shown;
    } cases[] = {
        {true, 0.5, 0.5, true},
        {true, 1.05, 0.5, false},  // a second's pause starts the count again
        {false, 0.5, 0.5, false},
        {true, 0.5, 0.3, false},  // beside the middle of the header
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        if (c.shop) r.open_memes();
        for (int i = 0; i < 10; ++i) {
            r.scene().one<oUI>().store = c.shop ? 1 : 0;  // keep the wish whatever the taps do
            r.tap(c.x * r.g().w, 0.05 * r.g().h);
            // The tap uses up one frame itself, so a pause of 0.5 seconds is 30 - 1 = 29 more.
            r.frames(static_cast<int>(c.pause * 60) - 1);
        }
        EXPECT_EQ(r.hp.desktop.debug.shown(), c.shown) << c.shop << " " << c.pause << " " << c.x;
    }
}
