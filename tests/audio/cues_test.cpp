// Purchase cues, timed sounds and delayed haptics: when sounds stop, fade and which pitch they get.
#include "audio/cues.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/oHaptic.h"
#include "audio/oSnd.h"
#include "core/game_rig.h"

namespace {

// Every test starts on a newly started rig. The helpers ask by sound asset, so a test can check a
// sound without holding its handle.
struct Cues : ::testing::Test {
    GameRig rig;
    void SetUp() override { rig.start(); }
    bool playing(int number) { return rig.hp.audio.is_playing(rig.g().assets.sound(number)); }
    bool cash_playing() { return rig.hp.audio.is_playing(rig.g().assets.sound("sndCash")); }
};

}  // namespace

TEST_F(Cues, TimedCuesStopOnTheFirstUpdateAfterTheirTime) {
    const struct {
        int meme;
        int sound;
        double cut;
    } cases[] = {{1, 46, 0.5}, {2, 42, 2.8},  {3, 47, 1.5}, {4, 45, 1.5}, {6, 48, 1.5},
                 {9, 62, 4},   {10, 65, 3.6}, {11, 49, 4},  {12, 63, 4},  {14, 51, 4}};
    for (const auto& c : cases) {
        // Each row gets a rig of its own, so its clock and play log hold nothing from the rows
        // before.
        GameRig r;
        r.start();
        play_shop_sound(r.g(), c.meme);
        oSnd& s = r.scene().one<oSnd>();
        // The limit falls between the table's 2.8 and 3.6: memes 9, 10, 11, 12 and 14 expect 1.5,
        // the other five 0.
        EXPECT_EQ(s.g, c.cut > 3.5 ? 1.5 : 0) << c.meme;
        // At 60 fps t drops by 1/60 per update; the sound stops in the update after t < 0.
        const int frames = static_cast<int>(std::floor(c.cut * 60)) + 1;
        // Taken now because the oSnd is gone once its sound has been stopped, while the checks
        // below still need the handle.
        const SoundHandle h = s.snd;
        ASSERT_FALSE(r.hp.audio.plays().empty()) << c.meme;
        EXPECT_EQ(r.hp.audio.plays().back().name, "sndCash") << c.meme;
        // The cue is looked up by handle rather than by position, since the log may also hold
        // sounds begun while the rig was starting.
        const auto cue = std::find_if(r.hp.audio.plays().begin(), r.hp.audio.plays().end(),
                                      [&](const auto& p) { return p.handle == h; });
        ASSERT_NE(cue, r.hp.audio.plays().end()) << c.meme;
        EXPECT_EQ(cue->name, r.g().assets.sound(c.sound).name) << "meme " << c.meme << "'s cue";
        // For a cut of 0.5 this runs 31 frames, which takes t just below 0 with the sound still
        // on; the single frame further down is the 32nd, which stops it.
        r.frames(frames);
        // A sound about as short as its cut, or shorter, may end by itself first, so only one that
        // outlasts the cut by more than 0.1 s must still be heard here.
        if (r.g().assets.sound(c.sound).length > c.cut + 0.1) {
            EXPECT_TRUE(r.hp.audio.is_playing(h)) << c.meme;
        }
        r.frames(1);
        EXPECT_FALSE(r.hp.audio.is_playing(h)) << c.meme;
        EXPECT_EQ(r.scene().count<oSnd>(), 0) << c.meme;
    }
}

TEST_F(Cues, WowIsCutWhileTheCashPlaysOn) {
    play_shop_sound(rig.g(), 1);
    EXPECT_TRUE(playing(46));
    EXPECT_TRUE(cash_playing());
    rig.frames(32);
    EXPECT_FALSE(playing(46));
    EXPECT_TRUE(cash_playing());
}

TEST_F(Cues, SwagTrackPlaysFullThenDecaysUntilTheCut) {
    play_shop_sound(rig.g(), 11);
    const SoundHandle h = rig.scene().one<oSnd>().snd;
    rig.frames(148);  // t just above 1.5
    EXPECT_DOUBLE_EQ(rig.hp.audio.gain(h), 1);
    // 193 frames in all leave t at 4 - 193/60, about 0.78, roughly halfway through the decay that
    // began at 1.5.
    rig.frames(45);
    const double mid = rig.hp.audio.gain(h);
    EXPECT_LT(mid, 0.8);
    EXPECT_GT(mid, 0.3);
    rig.frames(45);
    EXPECT_LT(rig.hp.audio.gain(h), mid);
    EXPECT_GT(rig.hp.audio.gain(h), 0.1) << "a decay, not a one-second fade to silence";
    // Frame 241 is the first with t below 0, and the track still plays; frame 242 stops it.
    rig.frames(3);
    EXPECT_TRUE(rig.hp.audio.is_playing(h));
    rig.frames(1);
    EXPECT_FALSE(rig.hp.audio.is_playing(h)) << "stopped at 4 s";
}

TEST_F(Cues, PlainCuesPlayToTheirEndAtARandomPitch) {
    auto& audio = rig.hp.audio;
    const struct { int meme, sound; } plain[] = {{0, 7}, {5, 66}, {7, 53}, {8, 59}, {13, 60}};
    for (const auto [meme, sound] : plain) {
        const SoundAsset& snd = rig.g().assets.sound(sound);
        // The pitch is drawn anew for each play, so several rounds per cue test the range better
        // than one.
        for (int k = 0; k < 5; ++k) {
            // Emptying the log just before the call makes the cue entry 0 and the cash entry 1,
            // whatever else was started during the previous round's frames.
            audio.clear_log();
            play_shop_sound(rig.g(), meme);
            EXPECT_EQ(rig.scene().count<oSnd>(), 0);
            ASSERT_EQ(audio.plays().size(), 2u) << meme;
            EXPECT_EQ(audio.plays()[0].name, snd.name) << "meme " << meme << "'s cue";
            EXPECT_EQ(audio.plays()[1].name, "sndCash");
            const SoundHandle h = audio.plays()[0].handle, cash = audio.plays()[1].handle;
            EXPECT_GE(audio.pitch(h), 0.9) << meme;
            EXPECT_LT(audio.pitch(h), 1.1) << meme;
            EXPECT_EQ(audio.pitch(cash), 1);
            EXPECT_FALSE(audio.looping(h));
            // Pitch 1.1 is the fastest a cue can run, so length / 1.1 is its earliest natural end.
            // A 2.2 s sound lasts at least 120 frames and is checked after 118.
            rig.frames(static_cast<int>(snd.length / 1.1 * 60) - 2);
            EXPECT_TRUE(audio.is_playing(h)) << meme << " is not cut";
            audio.stop_all();
        }
    }
}

TEST_F(Cues, CuesStopOnTimeWithTheSoundOff) {
    // With nothing audible the cue must still end on its clock: 92 frames are the 90 of its 1.5 s
    // cut plus the two that take t below 0 and then stop it.
    rig.hp.audio.set_master_gain(0);
    play_shop_sound(rig.g(), 3);
    rig.frames(92);
    EXPECT_FALSE(playing(47));
    EXPECT_EQ(rig.scene().count<oSnd>(), 0);
}

TEST_F(Cues, HapticPlaysTwoFramesAfterAHalfStepDelay) {
    custom_haptic(rig.g(), haptic_fx::rifle_shot, 0.5);
    auto& played = rig.hp.desktop.haptics.played();
    // The list is held by reference and grows as haptics play, so the starting size has to be
    // copied.
    const auto before = played.size();
    rig.frame();
    EXPECT_EQ(played.size(), before);
    EXPECT_EQ(rig.scene().count<oHaptic>(), 1);
    rig.frame();
    ASSERT_EQ(played.size(), before + 1);
    EXPECT_EQ(played.back(), 86);
    EXPECT_EQ(rig.scene().count<oHaptic>(), 0);
}

TEST_F(Cues, PlayHapticOnlyWhileHapticIsOn) {
    auto& played = rig.hp.desktop.haptics.played();
    const auto before = played.size();
    rig.g().haptic = 0;
    // No frame is run in this test: unlike the delayed haptic, this one is played or dropped
    // within the call itself.
    play_haptic(rig.g(), haptic_fx::beardie_pop);
    EXPECT_EQ(played.size(), before);
    rig.g().haptic = 1;
    play_haptic(rig.g(), haptic_fx::beardie_pop);
    ASSERT_EQ(played.size(), before + 1);
    EXPECT_EQ(played.back(), 94);
}
