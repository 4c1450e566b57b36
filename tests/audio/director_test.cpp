// The music director: calm track per skin, the frenzy pair and its change, the pitch rule, the
// destroyed layer with madness, screams one at a time, effect takeovers, the return to calm at the
// end of frenzy mode, and the page duck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/oSound.h"
#include "core/game_rig.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"
#include "screens/oUI.h"

namespace {

struct Director : ::testing::Test {
    GameRig rig;
    void SetUp() override {
        rig.start();
        // The tests begin 40 frames after the start rather than on the first update.
        rig.frames(40);
    }
    Game& g() { return rig.g(); }
    oSound& snd() { return rig.scene().one<oSound>(); }
    FakeAudio& audio() { return rig.hp.audio; }
    // Sets the frenzy flag and refills the timer before every frame, so the frenzy lasts as long
    // as a test keeps calling this. The controller takes one step off first, so the director reads
    // 119.
    void frenzy_frame() {
        rig.zoq().ZOQ = 1;
        rig.zoq().timer = 120;
        rig.frame();
    }
    void frenzy_frames(int n) {
        for (int i = 0; i < n; ++i) frenzy_frame();
    }
    // The sound table number the handle plays, or -1.
    int number_of(SoundHandle h) {
        // Goes through the play log for the handle and compares asset names, so it also works for
        // a sound that has already stopped. If two numbers shared a name, the lower one would be
        // returned.
        for (int n = 0; n < 70; ++n)
            for (const auto& p : audio().plays())
                if (p.handle == h && p.name == g().assets.sound(n).name) return n;
        return -1;
    }
    // One of the seven (normal, destroyed) frenzy pairs of the design.
    static bool is_pair(int a, int b) {
        // The order within a pair matters: 8 with 9 is accepted, 9 with 8 is not, which catches
        // the two layers being swapped.
        const std::pair<int, int> pairs[] = {{8, 9}, {10, 11}, {12, 13}, {14, 15}, {24, 27}, {25, 26}, {28, 29}};
        return std::find(std::begin(pairs), std::end(pairs), std::pair{a, b}) != std::end(pairs);
    }
};

}  // namespace

TEST_F(Director, CalmTrackOfEachSkin) {
    // Indexed by skin; skins 0, 8 and 9 share track 16.
    const int want[] = {16, 23, 18, 22, 20, 21, 17, 19, 16, 16};
    for (int skin = 0; skin <= 9; ++skin) {
        rig.g().skin = skin;
        audio().stop(snd().music);  // what a skin selection does
        // One frame is enough for the director to notice the stopped track and start the one
        // belonging to the current skin.
        rig.frame();
        EXPECT_EQ(number_of(snd().music), want[skin]) << skin;
        EXPECT_TRUE(audio().looping(snd().music));
        EXPECT_EQ(audio().group_of(snd().music), snd().normal);
    }
}

TEST_F(Director, FrenzyPlaysAPairOnTwoGroupsAndChangesItEvery20To40Seconds) {
    const SoundHandle calm = snd().music;
    frenzy_frame();
    EXPECT_FALSE(audio().is_playing(calm));
    EXPECT_EQ(snd().xfiles, 0);
    EXPECT_TRUE(is_pair(number_of(snd().music), number_of(snd().dusic)));
    EXPECT_EQ(audio().group_of(snd().music), snd().normal);
    EXPECT_EQ(audio().group_of(snd().dusic), snd().destr);
    EXPECT_TRUE(audio().looping(snd().dusic));
    // Frames are counted from the first pair's start, so the first change is held to the same
    // limits as the later ones.
    int last_change = 0, changes = 0;
    SoundHandle dusic = snd().dusic;
    // 6000 frames are 100 seconds at 60 fps. Even at the longest allowed gap of 2402 frames two
    // changes fit, by frame 4804, hence the minimum of 2 at the end.
    for (int f = 1; f <= 6000; ++f) {
        frenzy_frame();
        // A new destroyed-layer handle marks a change of pair; both slots are then checked, so one
        // layer cannot change without its partner.
        if (snd().dusic == dusic) continue;
        EXPECT_GE(f - last_change, 1200) << f;
        EXPECT_LE(f - last_change, 2402) << f;
        EXPECT_FALSE(audio().is_playing(dusic));
        EXPECT_TRUE(is_pair(number_of(snd().music), number_of(snd().dusic)));
        dusic = snd().dusic;
        last_change = f;
        ++changes;
    }
    EXPECT_GE(changes, 2);
}

TEST_F(Director, PitchRisesWithMultAndWindsDownWithTheTimer) {
    // The rows with mult 100 and 5000 show the rise stopping at 1.2. At timer 40 the pitch is half
    // of what the same mult gives at 119: 1.2 becomes 0.6 and 1.00314 becomes 0.50157.
    const struct {
        double mult, timer, pitch;  // timer as the director reads it
    } cases[] = {{1, 119, 1.00314}, {100, 119, 1.2}, {5000, 119, 1.2}, {100, 40, 0.6}, {1, 40, 0.50157}};
    for (const auto& c : cases) {
        // A rig per row keeps the multiplier and pitch of one row out of the next.
        GameRig r;
        r.start();
        r.zoq().ZOQ = 1;
        r.zoq().timer = 120;
        r.frame();
        if (c.mult > 1) ZOQ_mult(r.g(), "X", 100, c.mult);
        r.zoq().timer = c.timer + 1;  // the controller's update takes one step first
        r.frame();
        const oSound& s = r.scene().one<oSound>();
        EXPECT_NEAR(s.pitch, c.pitch, 1e-4) << c.mult << " " << c.timer;
        EXPECT_NEAR(r.hp.audio.pitch(s.music), c.pitch, 1e-4);
        EXPECT_NEAR(r.hp.audio.pitch(s.dusic), c.pitch, 1e-4);
    }
}

TEST_F(Director, DestroyedLayerAndShoutsFollowMadnessAndFrenzy) {
    // The gain runs in a straight line from madness 1 to madness 4, (madness - 1) / 3: 2.5 gives
    // 1.5 / 3 = 0.5. The scream group stays at full gain throughout.
    const struct { double madness, gain; } cases[] = {{1, 0}, {2.5, 0.5}, {4, 1}};
    for (const auto& c : cases) {
        rig.scene().one<oCamera>().madness = c.madness;
        frenzy_frame();
        EXPECT_NEAR(audio().group_gain(snd().destr), c.gain, 1e-9) << c.madness;
        EXPECT_EQ(audio().group_gain(snd().screm), 1);
    }
    // Madness was last set to 4, which gave full gain, so the silence checked below comes from the
    // frenzy ending.
    rig.zoq().timer = 0;
    rig.frames(2);
    EXPECT_EQ(audio().group_gain(snd().screm), 0);
    EXPECT_EQ(audio().group_gain(snd().destr), 0);
}

TEST_F(Director, CalmTrackReturnsWhenFrenzyEndsAndItsPitchEasesBack) {
    frenzy_frames(300);
    // Both handles are kept because the director replaces its own when the frenzy ends, and the
    // old sounds must be shown to have stopped.
    const SoundHandle music = snd().music, dusic = snd().dusic;
    int frames = 0;
    while (rig.zoq().ZOQ == 1) rig.frame(), ++frames;  // the timer runs out
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_FALSE(audio().is_playing(music));
    EXPECT_FALSE(audio().is_playing(dusic));
    EXPECT_EQ(number_of(snd().music), 16);
    EXPECT_EQ(snd().xfiles, 1);
    // One easing step up from the frenzy's last pitch of about 0.01.
    EXPECT_NEAR(audio().pitch(snd().music), 0.21, 0.01) << "the calm track starts low";
    // The first step was about 0.2, yet the remaining 0.79 takes some 21 frames, under 0.04 each
    // on average, so the steps shrink on the way. The pitch must land on exactly 1 for the loop to
    // end before its cap of 100.
    int ease = 0;
    while (snd().pitch != 1 && ease < 100) rig.frame(), ++ease;
    EXPECT_NEAR(ease, 21, 2);
    // The next frenzy starts with a fresh pair.
    frenzy_frame();
    EXPECT_NE(snd().dusic, dusic);
    EXPECT_TRUE(audio().is_playing(snd().dusic));
}

TEST_F(Director, ScreamsComeOneAtATime) {
    int screams = 0;
    for (int f = 0; f < 6000; ++f) {
        // Handle and playing state are both read before the frame, because afterwards it is too
        // late to tell whether the old scream was still sounding when it was replaced. The handle
        // test covers the time before the first scream.
        const SoundHandle before = snd().scream;
        const bool was_playing = before && audio().is_playing(before);
        frenzy_frame();
        if (snd().scream == before) continue;
        EXPECT_FALSE(was_playing) << f;
        const int n = number_of(snd().scream);
        EXPECT_GE(n, 30);
        EXPECT_LE(n, 41);
        ++screams;
    }
    EXPECT_GT(screams, 3);
}

TEST_F(Director, AnEffectTrackTakesBothSlotsUntilItEndsOrThePairFallsDue) {
    frenzy_frame();
    const SoundAsset& blaze = g().assets.sound(62);
    // Puts the next scheduled pair change out of reach, so only the end of the effect track can
    // bring a new pair.
    snd().nochange = 1e9;
    snd().take_slots(g(), blaze);
    const SoundHandle music = snd().music;
    EXPECT_EQ(audio().group_of(snd().music), snd().normal);
    EXPECT_EQ(audio().group_of(snd().dusic), snd().destr);
    // A looping track would never finish and so would hold the slots until a pair change fell due.
    EXPECT_FALSE(audio().looping(snd().music));
    frenzy_frame();
    EXPECT_EQ(snd().music, music) << "the effect track keeps the slots";
    // Starts at 1 for the frame already run since the takeover. The loop gives up after 3600
    // frames, a minute, if the slots are never released.
    int frames = 1;
    while (snd().music == music && frames < 60 * 60) frenzy_frame(), ++frames;
    EXPECT_NEAR(frames / 60.0, blaze.length, 0.1) << "a new pair once the track has played";
    EXPECT_TRUE(is_pair(number_of(snd().music), number_of(snd().dusic)));
    // A pair change that falls due cuts an effect track short.
    snd().take_slots(g(), blaze);
    const SoundHandle cut = snd().music;
    // A negative value makes the pair change due at once, so a single frame must stop the effect
    // track although it has barely begun.
    snd().nochange = -1;
    frenzy_frame();
    EXPECT_FALSE(audio().is_playing(cut));
    EXPECT_TRUE(is_pair(number_of(snd().music), number_of(snd().dusic)));
}

TEST_F(Director, PagesDuckTheNormalGroup) {
    oUI& ui = rig.scene().one<oUI>();
    // Any one of the three values above 0 gives the same gain of 0.3, whether it is 0.3, 0.5 or 1,
    // so the duck is a switch and does not follow the slide. The last row repeats the first to
    // show the gain coming back.
    const struct {
        const char* page;
        double t, info, share;
        double gain;
    } cases[] = {
        {"none", 0, 0, 0, 1},         {"info opening", 0, 0.3, 0, 0.3},
        {"share open", 0, 0, 1, 0.3}, {"shop sliding", 0.5, 0, 0, 0.3},
        {"closed again", 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        ui.t = c.t;
        ui.info = c.info;
        ui.infop = c.info > 0;
        ui.share = c.share;
        ui.sharep = c.share > 0;
        rig.frame();
        // Compared exactly after one frame, so the gain must jump and not fade. The track itself
        // has to keep playing under the page.
        EXPECT_EQ(audio().group_gain(snd().normal), c.gain) << c.page;
        EXPECT_TRUE(audio().is_playing(snd().music)) << c.page;
    }
}
