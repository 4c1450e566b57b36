// The camera: shake reach and speed limit, return to rest, and the rifle, wow and guns sequences
// with their moments, multipliers, automatic taps and haptics; the flash and the wait screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "frenzy/oCamera2.h"
#include "frenzy/oCross.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oText.h"
#include "frenzy/oUpdates.h"
#include "frenzy/spectacle_rig.h"
#include "services/oShadow.h"

namespace {

// Exact match against the entries oUpdates holds at this moment. The sequence tests poll it after
// each frame to find the frame in which a shot or wow moment lands, so it has to read the live
// list and not a saved one.
bool on_list(Scene& sc, const std::string& caption) {
    for (const oMultiplier* m : sc.one<oUpdates>().mult)
        if (m->text == caption) return true;
    return false;
}

}  // namespace

// Two different things are bounded here: the camera's own x and y, which may lie up to 400 s from
// zero, and the view that gets drawn, which may move only 5 s between frames. Without the second
// limit a far target would make the picture jump.
TEST(Camera, ShakeAtMadnessFourReachesFarButMovesAtMost5sPerStep) {
    SpectacleRig r;
    r.frenzy_frame();
    r.cam().madness = 4;
    const double s = r.g().s, reach = 400 * s;
    double max_target = 0, max_angle = 0;
    View prev = r.g().pf.gfx.view();
    for (int i = 0; i < 3000; ++i) {
        r.frenzy_frame();
        const View v = r.g().pf.gfx.view();
        // The limit holds for each axis by itself, so a diagonal move may be longer than 5 s.
        ASSERT_LE(std::abs(v.x - prev.x), 5 * s + 1e-9) << i;
        ASSERT_LE(std::abs(v.y - prev.y), 5 * s + 1e-9) << i;
        ASSERT_LE(std::abs(r.cam().x), reach);
        ASSERT_LE(std::abs(r.cam().y), reach);
        max_target = std::max({max_target, std::abs(r.cam().x), std::abs(r.cam().y)});
        max_angle = std::max(max_angle, std::abs(v.angle));
        prev = v;
    }
    // The lower bounds matter as much as the upper ones: a camera that hardly moved would pass
    // every limit above. In 3000 frames the shake has to use over 0.9 of its reach and nearly the
    // full 20 degrees of tilt.
    EXPECT_GT(max_target, 0.9 * reach);
    EXPECT_LE(max_angle, 20 + 1e-9);
    EXPECT_GT(max_angle, 19.5);
}

TEST(Camera, AfterFrenzyTheViewReturnsByAFifthAndTheTiltDecays) {
    for (double fps : {60.0, 30.0}) {
        SpectacleRig r(fps);
        r.frenzy_frame();
        r.cam().madness = 4;
        r.frenzy_frames(200);
        r.end_frenzy();
        r.rig.frame();
        // The resting view's corner. The world is twice the screen each way, so half a screen in
        // from its corner puts the world centre (w, h) in the middle of the screen.
        const double rx = r.g().w / 2.0, ry = r.g().h / 2.0;
        for (int i = 0; i < 10; ++i) {
            const View before = r.g().pf.gfx.view();
            r.rig.frame();
            const View after = r.g().pf.gfx.view();
            // An upper bound, because the view may come back faster than this; at least a fifth of
            // the remaining distance has to go in every frame.
            EXPECT_LE(std::abs(after.x - rx), 0.8 * std::abs(before.x - rx) + 1e-9) << fps;
            EXPECT_LE(std::abs(after.y - ry), 0.8 * std::abs(before.y - ry) + 1e-9) << fps;
            // The tilt decays by time and not by frame: with t = 2 one frame leaves 0.8 * 0.8 =
            // 0.64 of it, the same as two frames with t = 1.
            EXPECT_NEAR(after.angle, before.angle * std::pow(0.8, r.g().t), 1e-9) << fps;
        }
        EXPECT_EQ(r.cam().madness, 1);
    }
}

// Frames 0 to 44 play once, then 8 to 44 repeat (45 gives 45 - 37 = 8, 81 gives 44), then 7 down
// to 0 lowers the guns. From 90 on the result is -1, which is no frame at all.
TEST(Camera, GunsFramesRiseRepeatAndLower) {
    const struct {
        double gn;
        int frame;
    } cases[] = {{0, 0}, {44.9, 44}, {45, 8}, {81, 44}, {82, 7}, {89.5, 0}, {90, -1}, {100, -1}};
    for (const auto& c : cases) EXPECT_EQ(guns_frame(c.gn), c.frame) << c.gn;
}

TEST(Camera, GunsSequenceMakes59TapsWorthMultEach) {
    for (double fps : {60.0, 30.0}) {
        SpectacleRig r(fps);
        r.frenzy_frame();
        ZOQ_mult(r.g(), "X", 100, 3);
        // The multiplier is recomputed in an update after the entry joins, so this frame must pass
        // before the taps can be worth 3.
        r.frenzy_frame();
        Game& g = r.g();
        // Compared as differences below, so whatever the opening frames earned does not count.
        const auto money = g.rizadozeza, got = g.totalgot, clicks = g.totalclicks;
        const int stops = r.rig.hp.desktop.haptics.stops();
        ASSERT_TRUE(r.cam().start_guns(g));
        EXPECT_FALSE(r.cam().start_guns(g)) << "a running sequence refuses a restart";
        EXPECT_EQ(g.pf.services.haptics.played().back(), 115);
        int frames = 0;
        while (r.cam().gn <= 90 && frames < 500) r.frenzy_frame(), ++frames;
        // 59 taps at a multiplier of 3 make 177, in both the money and the total earned. The click
        // total stays as it was, since automatic taps are not the player's clicks.
        EXPECT_EQ(r.cam().crosses, 59) << fps;
        EXPECT_EQ(g.totalgot - got, 59 * 3) << fps;
        EXPECT_EQ(g.rizadozeza - money, 59 * 3) << fps;
        EXPECT_EQ(g.totalclicks, clicks) << fps;
        // Length in steps, not frames: about 182 frames with t = 1 but 91 with t = 2. The number
        // of taps must not depend on the frame rate.
        EXPECT_NEAR(frames * g.t, 182, 2) << fps;
        r.frenzy_frames(30);
        EXPECT_EQ(r.rig.hp.desktop.haptics.stops() - stops, 1) << "one haptic stop, at the end";
        // Its crosses end with frenzy mode.
        EXPECT_GT(r.scene().count<oCross>(), 0);
        r.end_frenzy();
        r.rig.frames(2);
        EXPECT_EQ(r.scene().count<oCross>(), 0) << fps;
    }
}

TEST(Camera, RifleShotOnlyIfFrenzyLastsUntilItsMoment) {
    const struct {
        const char* name;
        bool cut;      // frenzy ends at rifle counter 10
        bool restart;  // a new frenzy starts in the very next frame
        bool shot;
    } cases[] = {
        {"runs through", false, false, true},
        {"cut at 10", true, false, false},
        {"cut at 10, frenzy again at once", true, true, false},
    };
    for (const auto& c : cases) {
        SpectacleRig r;
        Game& g = r.g();
        r.frenzy_frame();
        ASSERT_TRUE(r.cam().start_rifle(g));
        // Kept from the start, so that a cut can be shown to silence this very sound.
        const SoundHandle ohbaby = r.cam().ohbaby;
        int frames = 0;
        while (r.cam().rn < 10) r.frenzy_frame(), ++frames;
        if (c.cut) {
            r.end_frenzy();
            r.rig.frame();
            EXPECT_FALSE(g.pf.audio.is_playing(ohbaby)) << c.name;
            // The cut throws the counter far past the shot at 20. Were it left at 10, the frenzy
            // that starts again in the third case would carry it on to a shot.
            EXPECT_EQ(r.cam().rn, 100) << c.name;
        }
        for (int i = 0; i < 150; ++i) {
            if (!c.cut || c.restart)
                r.frenzy_frame();
            else
                r.rig.frame();
            ++frames;
            // Stopping here leaves the frame count at the shot itself. The cases without a shot
            // run all 150 frames, well beyond the moment it would have come.
            if (c.shot && on_list(r.scene(), "QUICKSCOPE")) break;
        }
        EXPECT_EQ(on_list(r.scene(), "QUICKSCOPE"), c.shot) << c.name;
        EXPECT_EQ(r.rig.hp.audio.play_count("sndRifleShoot"), c.shot ? 1 : 0) << c.name;
        if (c.shot) {
            EXPECT_NEAR(frames, 101, 1) << "the shot comes at rifle counter 20";
            r.frenzy_frames(2);
            EXPECT_EQ(g.pf.services.haptics.played().back(), 86) << "two frames after the shot";
        }
    }
}

// The rifle picture by counter, drawn with the camera at rest (calm, so no shot can fire): it
// rises from 800 s below the bottom edge, plays 0..11, gives way to the scope at the screen
// centre, plays 12 back to 0 and sinks again.
TEST(Camera, RifleRisesPlaysGivesWayToTheScopeAndSinks) {
    SpectacleRig r;
    Game& g = r.g();
    const double W = g.w, H = g.h, s = g.s;
    const struct {
        double rn;
        const char* sprite;  // nullptr: nothing drawn
        int frame;
        // The rise and the sinking both take 30 units of the counter: -15 is halfway up, so 800 *
        // 15 / 30 = 400. Frame 0 comes back at 24 + 12 = 36, and 51 is 15 units later, again 400.
        double below;  // screen pixels below the bottom edge, in units of s
    } cases[] = {
        {-30, "sRifle", 0, 800}, {-15, "sRifle", 0, 400}, {0, "sRifle", 0, 0},    {5.5, "sRifle", 5, 0},
        {11.5, "sRifle", 11, 0}, {12, "sScope", 0, 0},    {24, "sScope", 0, 0},   {24.5, "sRifle", 12, 0},
        {30, "sRifle", 6, 0},    {51, "sRifle", 0, 400},  {66, "sRifle", 0, 800}, {66.5, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        r.cam().rn = c.rn;
        r.cam().rs = 1;
        r.rig.hp.gfx.clear();
        r.rig.frame();
        const DrawCommand* rifle = r.rig.hp.gfx.last("sRifle");
        const DrawCommand* scope = r.rig.hp.gfx.last("sScope");
        if (!c.sprite) {
            EXPECT_EQ(rifle, nullptr) << c.rn;
            EXPECT_EQ(scope, nullptr) << c.rn;
            continue;
        }
        const DrawCommand* d = std::string(c.sprite) == "sScope" ? scope : rifle;
        ASSERT_NE(d, nullptr) << c.rn;
        // Rifle and scope take turns; both in one frame would be wrong.
        EXPECT_EQ(std::string(c.sprite) == "sScope" ? rifle : scope, nullptr) << c.rn;
        EXPECT_EQ(d->frame, c.frame) << c.rn;
        // At rest the world point under screen point (u, v) is (u + W/2, v + H/2).
        EXPECT_NEAR(d->x, W, 1e-6) << c.rn;
        if (d == scope) {
            EXPECT_NEAR(d->y, H, 1e-6) << c.rn;
            EXPECT_NEAR(d->xscale, W / 239, 1e-9);
        } else {
            // Screen height H + below * s, moved by the resting view's H / 2. At counter -15 that
            // is 1.5 H + 400 s.
            EXPECT_NEAR(d->y, H / 2 + H + c.below * s, 1e-6) << c.rn;
            EXPECT_NEAR(d->xscale, 4 * s, 1e-9);
        }
    }
}

// What the rifle shot and the wow moment add: their multiplier entry and a batch of captions
// from their own category.
TEST(Camera, RifleAndWowMomentsAddTheirFactorSecondsAndCaptions) {
    const struct {
        bool rifle;
        const char* caption;
        double seconds, factor;
        std::vector<std::string_view> texts;  // the category's texts
    } cases[] = {
        {true, "QUICKSCOPE", 8, 3, {"360 NOSCOPE", "QUICKSCOPE", "HARDSCOPE", "ONESHOT"}},
        {false, "WOW EFFECT", 6, 2, {"WOW", "DAMN SON", "WOW EFFECT"}},
    };
    for (const auto& c : cases) {
        SpectacleRig r;
        Game& g = r.g();
        r.frenzy_frame();
        // Four waiting captions hold back the frenzy's own batches.
        for (int i = 0; i < 4; ++i) ZOQ_text(g, "WAITING", g.w, g.h, 2, 2, 0, 0, 5, 100);
        ASSERT_TRUE(c.rifle ? r.cam().start_rifle(g) : r.cam().start_wow(g));
        for (int i = 0; i < 200 && !on_list(r.scene(), c.caption); ++i) r.frenzy_frame();
        const oMultiplier* m = nullptr;
        for (const oMultiplier* e : r.scene().one<oUpdates>().mult)
            if (e->text == c.caption) m = e;
        ASSERT_NE(m, nullptr) << c.caption;
        EXPECT_EQ(m->m, c.factor) << c.caption;
        // The loop ends in the frame the entry appears, so nearly all of its seconds must still be
        // there.
        EXPECT_NEAR(m->dist, c.seconds, 0.05) << c.caption;
        int ours = 0;
        r.scene().each<oText>(
            [&](const oText& t) { ours += std::find(c.texts.begin(), c.texts.end(), t.text) != c.texts.end(); });
        // A batch is two to four captions. The WAITING ones are in neither category and are not
        // counted.
        EXPECT_GE(ours, 2) << c.caption;
        EXPECT_LE(ours, 4) << c.caption;
    }
}

TEST(Camera, WowPictureRisesAndItsMomentAddsTheMultiplier) {
    SpectacleRig r;
    Game& g = r.g();
    r.frenzy_frame();
    ASSERT_TRUE(r.cam().start_wow(g));
    int frames = 0;
    while (!on_list(r.scene(), "WOW EFFECT") && frames < 200) r.frenzy_frame(), ++frames;
    EXPECT_NEAR(frames, 71, 1);
    EXPECT_EQ(r.rig.hp.audio.play_count("sndWow"), 1);
    r.rig.hp.gfx.clear();
    r.frenzy_frame();
    const DrawCommand* wow = r.rig.hp.gfx.last("sWow");
    ASSERT_NE(wow, nullptr);
    EXPECT_NEAR(wow->yscale, 1.2 * wow->xscale, 1e-12);
    while (r.cam().wn <= 90) r.frenzy_frame();
    // Empties the record so that the search sees only the next frame, not a picture drawn before
    // the counter passed 90.
    r.rig.hp.gfx.clear();
    r.frenzy_frame();
    EXPECT_EQ(r.rig.hp.gfx.last("sWow"), nullptr);
}

// The two lengths fit a flash that falls by 1/30 a step and is drawn fully white while it is at
// least 1: from 3 to 1 takes 60 steps, from 1 to 0 another 30.
TEST(Camera2, FlashOfThreeHoldsWhiteFor60StepsThenFadesIn30) {
    SpectacleRig r;
    Game& g = r.g();
    r.scene().one<oCamera2>().flash = 3;
    int full = 0, fading = 0;
    for (int i = 0; i < 120; ++i) {
        r.rig.hp.gfx.clear();
        r.rig.frame();
        for (const DrawCommand* c : r.rig.hp.gfx.find(DrawCommand::Op::rectangle)) {
            // Counts only white rectangles in the world that reach its right edge at 2 w, leaving
            // out the overlay and smaller shapes.
            if (c->overlay || c->tint != c_white || c->x2 != 2.0 * g.w) continue;
            (c->alpha >= 1 ? full : fading) += 1;
        }
    }
    EXPECT_NEAR(full, 60, 1);
    EXPECT_NEAR(fading, 30, 1);
}

TEST(Camera2, WaitScreenDimsTheWorldAndSaysWait) {
    SpectacleRig r;
    r.scene().one<oShadow>().wait = 1;
    r.rig.hp.gfx.clear();
    r.rig.frame();
    const auto texts = r.rig.hp.gfx.find_text("WAIT M8...");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->sprite, "fontImpact");
    // (w, h) is the world centre, which the resting view shows in the middle of the screen.
    EXPECT_EQ(texts[0]->x, r.g().w);
    EXPECT_EQ(texts[0]->y, r.g().h);
    r.scene().one<oShadow>().wait = 0;
}
