// The clip effects: YOLO's chain in both orders and its cut by the end of frenzy mode, KRANDO's
// hit at second 2 (and none when cut before), ASSAULT FLAPPY's rise, loop, holes and rifle fire.
#include <gtest/gtest.h>

#include "core/metrics.h"
#include "effects/effect_rig.h"
#include "effects/oBrakkan.h"
#include "effects/oFronzoWeed.h"
#include "effects/oKrando.h"
#include "effects/yolo_clips.h"

namespace {

template <class First>
First& start_chain(EffectRig& r) {
    auto& c = r.scene().make<First>(0, 0);
    // p = 1 tells the clip to start the other one when it ends. The clip it starts carries 0,
    // which is what stops the chain after two.
    c.p = 1;
    return c;
}

// Runs a YOLO chain that starts with First, checking how long each clip lives and sounds.
template <class First, class Second>
void run_chain(EffectRig& r, const char* first_snd, const char* second_snd, int first_frames, int second_frames) {
    Scene& sc = r.scene();
    // Frenzy mode must be running before the clip is made, since its end removes the clips.
    r.frenzy_frame();
    start_chain<First>(r);
    EXPECT_TRUE(r.playing(first_snd));
    // The limit of 1000 frames makes a clip that does not end fail the length check instead of
    // hanging the test.
    const int lived = r.frenzy_until([&] { return !sc.exists<First>(); }, 1000);
    EXPECT_NEAR(lived, first_frames, 1) << first_snd;
    EXPECT_FALSE(r.playing(first_snd)) << "stopped at its clip's end";
    // An ASSERT, because the next line dereferences the second clip.
    ASSERT_EQ(sc.count<Second>(), 1);
    EXPECT_EQ(sc.first<Second>()->p, 0) << "the second clip starts no third";
    EXPECT_TRUE(r.playing(second_snd));
    const int lived2 = r.frenzy_until([&] { return !sc.exists<Second>(); }, 1000);
    EXPECT_NEAR(lived2, second_frames, 1) << second_snd;
    EXPECT_FALSE(r.playing(second_snd));
    r.frenzy_frames(30);
    EXPECT_FALSE(sc.exists<First>() || sc.exists<Second>());
}

}  // namespace

TEST(Yolo, ChainPlaysBothClipsOnceInEitherOrder) {
    // 27 clip frames are 108 frame steps, 77 are 308.
    {
        EffectRig r;
        run_chain<oGranma, oYolooo>(r, "sndYoloBitch", "sndYolooo", 108, 308);
    }
    {
        EffectRig r;
        run_chain<oYolooo, oGranma>(r, "sndYolooo", "sndYoloBitch", 308, 108);
    }
    EffectRig slow(30);  // the same length in seconds at 30 frames per second
    // Half the frame steps at half the rate: 108 / 2 = 54 and 308 / 2 = 154, so the clips still
    // last 1.8 and about 5.1 seconds.
    run_chain<oGranma, oYolooo>(slow, "sndYoloBitch", "sndYolooo", 54, 154);
}

TEST(Yolo, TheEndOfFrenzyCutsTheChainAndTheSound) {
    EffectRig r;
    r.frenzy_frame();
    start_chain<oYolooo>(r);
    // 40 of this clip's 308 frames, so it is the end of frenzy that removes it and not its own
    // length.
    r.frenzy_frames(40);
    r.end_frenzy();
    // A plain frame, because frenzy_frame would keep frenzy mode going.
    r.rig.frame();
    EXPECT_FALSE(r.scene().exists<oYolooo>());
    EXPECT_FALSE(r.scene().exists<oGranma>());
    EXPECT_FALSE(r.playing("sndYolooo"));
    // A new frenzy right away does not bring the second clip back.
    r.frenzy_frames(10);
    EXPECT_FALSE(r.scene().exists<oGranma>());
    EXPECT_FALSE(r.playing("sndYoloBitch"));
}

TEST(Yolo, TheTriggerPicksEitherClipAsTheChainedOne) {
    int granma = 0;
    for (int i = 0; i < 40; ++i) {
        EffectRig r;
        // A fixed seed per pass makes the picks repeatable, so the bounds below do not fail by
        // chance.
        r.g().rng.set_seed(static_cast<std::uint64_t>(i));
        r.frenzy_frame();
        start_yolo(r.g());
        const oGranma* gm = r.scene().first<oGranma>();
        const oYolooo* yo = r.scene().first<oYolooo>();
        // Comparing the two tests with != demands exactly one clip: both or neither would fail.
        ASSERT_TRUE((gm != nullptr) != (yo != nullptr));
        EXPECT_EQ(gm ? gm->p : yo->p, 1);
        granma += gm ? 1 : 0;
    }
    // An even pick gives about 20 of 40; the bounds accept 9 to 31, enough to catch a choice stuck
    // on or strongly leaning to one clip.
    EXPECT_GT(granma, 8);
    EXPECT_LT(granma, 32);
}

TEST(Krando, HitsAtSecondTwoWithItsMultiplierAndEndsAtEight) {
    EffectRig r;
    r.frenzy_frame();
    start_krando(r.g());
    EXPECT_EQ(r.director().music_snd->name, "sndKrandoTrack");
    // 118 frames are 1.97 seconds, just short of the hit.
    r.frenzy_frames(118);
    EXPECT_EQ(r.rig.hp.audio.play_count("sndHit"), 0);
    EXPECT_TRUE(r.list().empty());
    // The clock counts whole microseconds, so the hit may come one frame late.
    EXPECT_LE(r.frenzy_until([&] { return r.rig.hp.audio.play_count("sndHit") > 0; }, 3), 3);
    EXPECT_EQ(r.rig.hp.audio.play_count("sndHit"), 1);
    ASSERT_EQ(r.list().size(), 1u);
    EXPECT_EQ(r.list()[0].text, "KRANDO");
    EXPECT_EQ(r.list()[0].m, 8);
    // The tolerance is one frame step plus rounding, so the check holds whether or not dist has
    // already been counted down in the frame that added the entry.
    EXPECT_NEAR(r.list()[0].dist, 6, 1.0 / 60 + 1e-9);
    const int more = r.frenzy_until([&] { return !r.scene().exists<oKrando>(); }, 1000);
    // Counts from the start, taking the hit as frame 120. Eight seconds are 480 frames and the
    // clock has to pass them, hence 481; the slack covers a late hit and clock rounding.
    EXPECT_NEAR(120 + more, 481, 2) << "removed when its clock passes 8 s";
    EXPECT_EQ(r.rig.hp.audio.play_count("sndHit"), 1) << "one hit";
}

TEST(Krando, CutBeforeSecondTwoGivesNoMultiplierButHasTakenTheMusic) {
    EffectRig r;
    r.frenzy_frames(5);
    // Taken before the clip starts, because the clip's track replaces this music.
    const SoundHandle frenzy_music = r.director().music;
    start_krando(r.g());
    EXPECT_FALSE(r.audio().is_playing(frenzy_music));
    EXPECT_TRUE(r.playing("sndKrandoTrack"));
    // 110 frames are 1.83 seconds, so frenzy ends before the hit is due.
    r.frenzy_frames(110);
    r.end_frenzy();
    // Carries on to frame 140, past the two-second mark, so a hit left pending would show up here.
    r.rig.frames(30);
    EXPECT_FALSE(r.scene().exists<oKrando>());
    EXPECT_EQ(r.audio().play_count("sndHit"), 0);
    EXPECT_TRUE(r.list().empty());
    EXPECT_FALSE(r.playing("sndKrandoTrack")) << "the calm track is back";
}

TEST(AssaultFlappy, RisesLoopsBackAndForthAndSinks) {
    // The rise takes 15 clip frames, holds until 65 and sinks to 0 at 80, so 72.5 gives (80 -
    // 72.5) / 15 = 0.5. The picture runs 0 to 17 and back over 36 clip frames, with both end
    // pictures shown twice: 65 is 29 into its round, so 35 - 29 = 6.
    const struct {
        double n, rise;
        int frame;
    } cases[] = {{0, 0, 0},  {7.5, 0.5, 7}, {15, 1, 15}, {17.9, 1, 17},  {18, 1, 17}, {35.5, 1, 0},
                 {36, 1, 0}, {40, 1, 4},    {65, 1, 6},  {72.5, 0.5, 0}, {80, 0, 8}};
    for (const auto& c : cases) {
        EXPECT_NEAR(brakkan_rise(c.n), c.rise, 1e-9) << c.n;
        EXPECT_EQ(brakkan_frame(c.n), c.frame) << c.n;
    }
}

TEST(AssaultFlappy, RifleFireLoopsWhileItLivesAndStopsWhenItGoes) {
    for (bool cut : {false, true}) {
        EffectRig r;
        r.frenzy_frame();
        start_flappy(r.g());
        // Keeping the handle lets the loop's end be checked after the object that started it is
        // gone.
        const SoundHandle rifle = r.scene().one<oBrakkan>().snd;
        EXPECT_TRUE(r.audio().looping(rifle));
        int holes_made_late = 0, frames = 0;
        while (r.scene().exists<oBrakkan>() && frames < 1000) {
            const int before = r.scene().count<oBulletHole>();
            if (cut && frames == 100) r.end_frenzy();
            // After the cut plain frames are run, since a frenzy frame would start the mode again.
            cut&& frames >= 100 ? r.rig.frame() : r.frenzy_frame();
            ++frames;
            if (r.scene().exists<oBrakkan>()) {
                EXPECT_TRUE(r.audio().is_playing(rifle)) << frames;
            }
            // Four seconds are 240 frames; one more is allowed for rounding before a rising count
            // is held against the clip.
            if (frames > 241 && r.scene().count<oBulletHole>() > before) ++holes_made_late;
        }
        EXPECT_FALSE(r.audio().is_playing(rifle)) << cut;
        // The full clip is 80 clip frames of 4 steps, 320 in all, and one to be removed. The cut
        // comes after 100 frames and takes effect in the next.
        EXPECT_NEAR(frames, cut ? 101 : 321, 1) << cut;
        EXPECT_EQ(holes_made_late, 0) << "no new holes after the first 4 seconds";
        if (cut) {
            EXPECT_EQ(r.scene().count<oBulletHole>(), 0) << "young holes go with frenzy mode";
        }
    }
}

TEST(AssaultFlappy, ABulletHoleLivesTwoSecondsAndFadesInItsLastQuarter) {
    EffectRig r;
    r.frenzy_frame();
    auto& hole = r.scene().make<oBulletHole>(100, 200);
    const auto alpha = [&] {
        const DrawCommand* c = r.rig.hp.gfx.last("sBulletHole");
        // -1 stands for a hole that was not drawn and cannot be mistaken for a real alpha.
        return c ? c->alpha : -1.0;
    };
    // 1.67 seconds gone and 0.33 left: the fade, 4 times the time left, begins below 0.25 seconds,
    // so the hole is still opaque.
    r.frenzy_frames(100);
    EXPECT_DOUBLE_EQ(alpha(), 1);
    r.frenzy_frames(12);  // 1.866 s gone: 0.133 s left
    // About 4 * 0.133 = 0.53. The hole is read here while it still exists; after the wait below
    // the reference would dangle.
    EXPECT_NEAR(alpha(), 4 * hole.t, 1e-9);
    EXPECT_LT(alpha(), 1);
    const int more = r.frenzy_until([&] { return !r.scene().exists<oBulletHole>(); }, 100);
    EXPECT_NEAR(112 + more, 121, 1);
}

TEST(Clips, StandAtTheirScreenPlaceWhileTheWorldShakesButKrandoShakesWithIt) {
    EffectRig r;
    r.frenzy_frame();
    r.cam().madness = 4;
    r.frenzy_frames(200);  // the view is off its rest and tilted
    Scene& sc = r.scene();
    sc.make<oGranma>(0, 0);
    sc.make<oFronzoWeed>(0, 0);
    // 30 lies in the stretch from 15 to 65 where the clip is fully risen, so it stands at its
    // final height.
    sc.make<oBrakkan>(0, 0).n = 30;
    // Past the hit at second 2 and before 6.5, the span in which he stands still at the centre.
    sc.make<oKrando>(0, 0).t = 3;
    r.frenzy_frame();
    // Clearing after a first frame with the new clips leaves just the next frame's draws, which
    // belong to the view read below.
    r.rig.hp.gfx.clear();
    r.frenzy_frame();
    Game& g = r.g();
    const View v = g.pf.gfx.view();
    // Without a real tilt the pinned clips and the shaking one would be drawn alike and the checks
    // would prove nothing.
    ASSERT_GT(std::abs(v.angle), 1);
    const double W = g.w, H = g.h;
    const struct {
        const char* sprite;
        double ox, oy;
    } pinned[] = {{"sGranma", 0, H},
                  {"sCap", 90 * W / 168, H - 160 * W / 168},
                  {"sFronzoWeed", W / 2, H},
                  {"sBrakkan", W / 2, H}};
    for (const auto& p : pinned) {
        const DrawCommand* c = r.rig.hp.gfx.last(p.sprite);
        ASSERT_NE(c, nullptr) << p.sprite;
        // guixy2x and guixy2y turn a screen place into the world place that shows there under the
        // current view, and the opposite rotation cancels the tilt.
        EXPECT_NEAR(c->x, guixy2x(g, p.ox, p.oy), 1e-6) << p.sprite;
        EXPECT_NEAR(c->y, guixy2y(g, p.ox, p.oy), 1e-6) << p.sprite;
        EXPECT_NEAR(c->rot, -v.angle, 1e-9) << p.sprite;
    }
    const DrawCommand* k = r.rig.hp.gfx.last("sKrando");
    ASSERT_NE(k, nullptr);
    // Plain world coordinates and no counter-rotation, so the view's shift and tilt move him on
    // screen.
    EXPECT_NEAR(k->x, W, 1e-9);
    EXPECT_NEAR(k->y, H, 1e-6) << "at the world centre between the hit and second 6.5";
    EXPECT_NEAR(k->xscale, 4 * g.s, 1e-9);
    EXPECT_EQ(k->rot, 0);
}
