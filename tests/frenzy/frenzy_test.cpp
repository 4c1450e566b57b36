// Frenzy mode: the start tap, frenzy taps, renewal and end at any frame rate, the multiplier
// list, saturation and the post pass, madness and the clear colour.
#include <gtest/gtest.h>

#include <cmath>

#include "core/game_rig.h"
#include "effects/oKrando.h"
#include "effects/oYOLO.h"
#include "frenzy/oCamera.h"
#include "frenzy/oCross.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oScore.h"
#include "frenzy/oUpdates.h"

namespace {

struct Frenzy : ::testing::Test {
    GameRig rig;
    void SetUp() override {
        rig.start();
        rig.frames(40);  // past the opening fade
    }
    // Pointers land 20 units apart, so pointer 1 presses at (300, 420). The press is queued and
    // takes effect in the frame that follows, so state may be checked as soon as this returns.
    void tap(int pointer = 0) {
        rig.press(pointer, 300, 400 + 20 * pointer);
        rig.frame();
    }
};

}  // namespace

// The first tap switches frenzy mode on and pays 1, yet both counters stay at 0. The two taps
// after it run in frenzy mode, so money reaches 3 while the counters reach only 2.
TEST_F(Frenzy, StartTapEarnsButIsNotCounted) {
    Game& g = rig.g();
    tap();
    EXPECT_EQ(rig.zoq().ZOQ, 1);
    EXPECT_EQ(rig.zoq().timer, 120);
    EXPECT_EQ(g.rizadozeza, 1);
    EXPECT_EQ(g.totalclicks, 0);
    EXPECT_EQ(g.totalgot, 0);
    EXPECT_EQ(rig.scene().count<oScore>(), 1);
    EXPECT_EQ(rig.scene().count<oCross>(), 1);
    EXPECT_EQ(rig.hp.desktop.analytics.sent().back().name, "In Game");
    tap();
    tap();
    EXPECT_EQ(g.rizadozeza, 3);
    EXPECT_EQ(g.totalclicks, 2);
    EXPECT_EQ(g.totalgot, 2);
    EXPECT_EQ(rig.scene().count<oScore>(), 3);
}

// One start tap plus five frenzy taps give 6 in money, pop-ups and crosses, but 5 in totalclicks,
// since the start tap is not counted.
TEST_F(Frenzy, FivePointersInOneFrameScoreFiveTimes) {
    tap();  // start
    for (int i = 0; i < 5; ++i) rig.press(i, 100 + 50 * i, 300);
    rig.frame();
    EXPECT_EQ(rig.g().totalclicks, 5);
    EXPECT_EQ(rig.g().rizadozeza, 6);
    EXPECT_EQ(rig.scene().count<oScore>(), 6);
    EXPECT_EQ(rig.scene().count<oCross>(), 6);
}

TEST_F(Frenzy, MultipliersMultiply) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, double>> entries;
        double mult;
    } cases[] = {
        {"none", {}, 1},
        {"two beardies", {{"BEARDIE", 2}, {"BEARDIE", 2}}, 4},
        {"rito and wow", {{"RITO", 4}, {"WOW EFFECT", 2}}, 8},
    };
    // A new rig per case starts with an empty multiplier list and zero counters. Entries combine
    // by product, so 4 and 2 give 8, and the frame after ZOQ_mult brings that product into mult.
    for (const auto& c : cases) {
        GameRig r;
        r.start();
        r.press(0, 300, 300);
        r.frame();
        for (const auto& [text, m] : c.entries) ZOQ_mult(r.g(), text, 5, m);
        r.frame();
        EXPECT_EQ(r.zoq().mult, c.mult) << c.name;
        const auto before = r.g().rizadozeza;
        r.press(1, 300, 300);
        r.frame();
        EXPECT_EQ(r.g().rizadozeza - before, static_cast<std::int64_t>(c.mult)) << c.name;
        // Money needs a difference because the start tap already paid 1; totalgot skips that tap
        // and so equals the multiplier directly.
        EXPECT_EQ(r.g().totalgot, static_cast<std::int64_t>(c.mult)) << c.name;
        const std::string plus = "+" + std::to_string(static_cast<int>(c.mult));
        r.frame();
        EXPECT_FALSE(r.hp.gfx.find_text(plus).empty()) << c.name;
    }
}

TEST_F(Frenzy, MultiplierCountsForItsSecondsThenLeavesTheList) {
    tap();
    oMultiplier& m = ZOQ_mult(rig.g(), "RITO", 1, 4);
    (void)m;
    // The entry lasts one second, 60 frame steps. After 30 tapped frames it still counts; 31 more
    // make 61, just past its end, and mult falls back to 1. Tapping in each frame keeps frenzy
    // mode from ending first.
    for (int i = 0; i < 30; ++i) tap(1);  // keep frenzy going
    EXPECT_EQ(rig.scene().one<oUpdates>().mult.size(), 1u);
    EXPECT_EQ(rig.zoq().mult, 4);
    for (int i = 0; i < 31; ++i) tap(1);
    EXPECT_TRUE(rig.scene().one<oUpdates>().mult.empty());
    EXPECT_EQ(rig.zoq().mult, 1);
    EXPECT_FALSE(rig.hp.gfx.find_text("RITO X4").empty());
}

// The frame (counted after the last tap) in which frenzy mode is found off.
static int frames_until_calm(GameRig& rig) {
    // The limit of 1000 frames turns a frenzy mode that never ends into a failed count instead of
    // a hang. The result is 0 if the mode is already off.
    int n = 0;
    while (rig.zoq().ZOQ == 1 && n < 1000) rig.frame(), ++n;
    return n;
}

TEST(FrenzyClock, Ends120FrameStepsAfterTheLastTapAtAnyRate) {
    for (double fps : {60.0, 30.0}) {
        GameRig rig(fresh_dir("clock"), fps);
        rig.start();
        rig.frames(20);
        const double t = rig.g().t;
        EXPECT_NEAR(t, 60 / fps, 1e-3);
        rig.press(0, 300, 300);
        rig.frame();
        // A tap one second later renews the full 120 steps.
        rig.frames(static_cast<int>(fps) - 1);
        // This tap comes 60 frame steps after the start tap, with half the timer used up. Were it
        // not renewed, frenzy mode would end after about fps frames more instead of 2 * fps: 60
        // rather than 120 at 60 fps, 30 rather than 60 at 30 fps.
        rig.press(1, 300, 300);
        rig.frame();
        EXPECT_EQ(rig.g().totalclicks, 1);
        const int n = frames_until_calm(rig);
        EXPECT_EQ(n, static_cast<int>(2 * fps)) << fps << " fps";  // two seconds, 120 frame steps
        EXPECT_EQ(rig.hp.desktop.analytics.sent().back().name, "Main Screen");
        EXPECT_EQ(rig.scene().count<oScore>(), 0);  // pop-ups end with frenzy mode
    }
}

// The timer is 120 after the start tap, so 119 frames leave one step. The unchanged click count
// tells a new start tap from an ordinary frenzy tap, and ZOQ being 1 shows that the press was not
// simply lost.
TEST_F(Frenzy, ATapInTheFrameFrenzyEndsIsANewStartTap) {
    tap();
    rig.frames(119);
    ASSERT_EQ(rig.zoq().ZOQ, 1);
    const auto clicks = rig.g().totalclicks;
    rig.press(0, 300, 300);
    rig.frame();  // the update ends frenzy mode; the press then starts it again, uncounted
    EXPECT_EQ(rig.g().totalclicks, clicks);
    EXPECT_EQ(rig.zoq().ZOQ, 1);
}

TEST_F(Frenzy, SaturationAndPostPass) {
    tap();
    oZOQ& z = rig.zoq();
    z.timer = 40;
    rig.frame();
    EXPECT_NEAR(z.bandw, 0.5, 1e-9);
    EXPECT_EQ(z.ashad, 1);
    EXPECT_FALSE(rig.hp.gfx.auto_present());
    const auto frames = rig.hp.gfx.find(DrawCommand::Op::draw_world_frame);
    // While the pass runs, automatic presenting is off and the world frame is drawn explicitly
    // through the shader, so a missing draw must stop the test before back() is used.
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back()->shader_name, "shader_postfx");
    EXPECT_FALSE(frames.back()->alpha_blend);
    // Calm again: the colour comes back within about 30 frame steps and the pass stops.
    rig.frames(40 + 31);
    // One of the 40 steps went in the frame above, so frenzy mode ends after 39 of these 71 frames
    // and leaves 32 for the colour to return.
    EXPECT_EQ(z.ZOQ, 0);
    EXPECT_EQ(z.bandw, 1);
    EXPECT_EQ(z.ashad, 0);
    EXPECT_TRUE(rig.hp.gfx.auto_present());
}

TEST_F(Frenzy, TapCrossStepsOutOfThePostPass) {
    tap();
    rig.zoq().timer = 40;  // half grey from the next frame on
    rig.frame();
    make_tap_cross(rig.g(), 300, 300);
    // Clearing the log leaves just the next frame's commands, so the cross and the shader changes
    // found below belong to the same frame.
    rig.hp.gfx.clear();
    rig.frame();
    // Without the pass running, a cross drawn with no shader would prove nothing.
    ASSERT_EQ(rig.zoq().ashad, 1);
    const auto& cmds = rig.hp.gfx.commands();
    const DrawCommand* cross = rig.hp.gfx.last("sCross");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->shader_name, "");
    bool reselected = false;
    // Comparing addresses gives drawing order only as long as cross points into the same
    // contiguous list as cmds. The first shader change after the cross decides: it must select the
    // post pass again, or later draws would miss it.
    for (const auto& c : cmds)
        if (&c > cross && c.op == DrawCommand::Op::set_shader) {
            reselected = c.shader_name == kPostfx;
            break;
        }
    EXPECT_TRUE(reselected);
}

TEST_F(Frenzy, MadnessClimbsToFourIn1500StepsAndResets) {
    tap();
    oCamera& cam = rig.scene().one<oCamera>();
    for (int i = 0; i < 1600; ++i) {
        // A press every 100 frames stays inside the 120-step timer, so frenzy mode never lapses
        // and madness climbs without a reset. The 1600 frames overshoot the 1500 steps needed,
        // which also checks that it stops at 4.
        if (i % 100 == 0) rig.press(1, 300, 300);
        rig.frame();
    }
    EXPECT_EQ(cam.madness, 4);
    EXPECT_DOUBLE_EQ(next_madness(1, true, 1500), 4);
    // The climb from 1 to 4 is linear, 3 / 1500 = 0.002 a step, so 750 steps give 1 + 1.5 = 2.5.
    EXPECT_NEAR(next_madness(1, true, 750), 2.5, 1e-12);
    rig.frames(200);
    EXPECT_EQ(cam.madness, 1);
}

// The table is indexed by skin, and no tap is made, so the game stays calm throughout. A changed
// skin shows in the clear colour after one frame.
TEST_F(Frenzy, CalmClearColourBySkin) {
    const Colour calm[] = {0x739F60, 0xC3D838, 0xFFD622, 0xFFFFFF, 0x000080, 0x02C2FA, 0x000000, 0x000000, 0x739F60};
    for (int skin = 0; skin <= 8; ++skin) {
        rig.g().skin = skin;
        rig.frame();
        EXPECT_EQ(rig.scene().clear_colour, calm[skin])
            << "skin " << skin << std::hex << ": " << rig.scene().clear_colour;
    }
}

TEST_F(Frenzy, ClearColourInFrenzy) {
    tap();
    rig.frame();
    EXPECT_EQ(rig.scene().clear_colour, make_colour_hsv(rig.zoq().hue, 255, 255));
    // With an oYOLO present, the clear colour must be one of three fixed values instead of the
    // hue. The 20 frames fit within the timer, so no tap is needed.
    auto& yolo = rig.scene().make<oYOLO>(0, 0);
    for (int i = 0; i < 20; ++i) {
        rig.frame();
        const Colour c = rig.scene().clear_colour;
        EXPECT_TRUE(c == 0xFFDC60 || c == 0xFFFFFF || c == 0x000000) << std::hex << c;
    }
    // The oYOLO has to go first, or its colours could hide those tested for the oKrando.
    rig.scene().destroy(yolo);
    auto& krando = rig.scene().make<oKrando>(0, 0);
    const struct {
        double clock;
        bool white;
    } flashes[] = {{2, true}, {4, true}, {6, true}, {1, false}};
    // The clock is set by hand before each frame, so the flashes do not depend on elapsed time.
    // The last entry, 1, shows the hue colour returning after three white frames.
    for (const auto& f : flashes) {
        krando.t = f.clock;
        rig.press(1, 300, 300);
        rig.frame();
        if (f.white)
            EXPECT_EQ(rig.scene().clear_colour, 0xFFFFFFu) << f.clock;
        else
            EXPECT_EQ(rig.scene().clear_colour, make_colour_hsv(rig.zoq().hue, 255, 255)) << f.clock;
    }
}
