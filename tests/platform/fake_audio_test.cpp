// FakeAudio: play state from length and passing time, loops, pitch, groups, fades, master gain.
#include "platform/audio/fake/fake_audio.h"

#include <gtest/gtest.h>

namespace {
SoundAsset sound(const char* name, double length) {
    return SoundAsset{name, std::string("/x/") + name + ".ogg", length, false};
}
}  // namespace

// Each check follows from the sum of the ticks so far (0.3, 0.6, then 2.5 s) times the voice's
// pitch, so the pitch is set before the first tick.
TEST(FakeAudio, OnceEndsAfterItsLengthScaledByPitchLoopsWrap) {
    FakeAudio a;
    const SoundAsset tip = sound("sndTip", 0.5), song = sound("song", 2);
    const SoundHandle once = a.play(tip, false), fast = a.play(tip, false), loop = a.play(song, true);
    a.set_pitch(fast, 2);
    a.tick(0.3);
    EXPECT_TRUE(a.is_playing(once));
    EXPECT_FALSE(a.is_playing(fast)) << "pitch 2 plays 0.5 s in 0.25 s";
    a.tick(0.3);
    EXPECT_FALSE(a.is_playing(once));
    EXPECT_FALSE(a.is_playing(tip));
    EXPECT_TRUE(a.is_playing(loop));
    a.tick(1.9);
    EXPECT_TRUE(a.is_playing(loop));
    // 2.5 s into a 2 s loop is one full pass and 0.5 s of the next.
    EXPECT_NEAR(a.position(loop), 0.5, 1e-9);
    EXPECT_EQ(a.playing_count(), 1);
}

TEST(FakeAudio, GroupGainAndPitchMultiplyIn) {
    FakeAudio a;
    const GroupId music = a.group_create(), shouts = a.group_create();
    EXPECT_NE(music, shouts);
    const SoundHandle h = a.play(sound("calm", 10), true, music);
    a.set_gain(h, 0.5);
    a.group_set_gain(music, 0.3);
    a.set_master_gain(0.5);
    // The three gains multiply to 0.075, while gain(h) still gives the voice's own 0.5.
    EXPECT_NEAR(a.effective_gain(h), 0.5 * 0.3 * 0.5, 1e-12);
    EXPECT_EQ(a.gain(h), 0.5);
    a.set_pitch(h, 1.1);
    a.group_set_pitch(music, 0.5);
    EXPECT_NEAR(a.effective_pitch(h), 0.55, 1e-12);
    a.tick(2);
    EXPECT_NEAR(a.position(h), 1.1, 1e-9) << "time runs at the combined pitch";
    a.set_master_gain(0);
    EXPECT_EQ(a.effective_gain(h), 0);
    EXPECT_TRUE(a.is_playing(h)) << "silence does not stop anything";
}

TEST(FakeAudio, FadesMoveLinearlyOverTheirTime) {
    FakeAudio a;
    const GroupId g = a.group_create();
    const SoundHandle h = a.play(sound("scream", 60), false, g);
    a.set_gain(h, 0);
    a.set_gain(h, 0.3, 2000);
    a.group_set_gain(g, 0, 500);
    // The voice climbs 0.3 in 2 s, so it has 0.0375 after 0.25 s and 0.225 after 1.5 s; the last
    // step ends at 2.5 s, past the fade, and holds 0.3. The group falls from 1 to 0 in its own 0.5
    // s.
    const struct {
        double dt, gain, group;
    } steps[] = {{0.25, 0.0375, 0.5}, {0.25, 0.075, 0}, {1.0, 0.225, 0}, {1.0, 0.3, 0}};
    for (const auto& s : steps) {
        a.tick(s.dt);
        EXPECT_NEAR(a.gain(h), s.gain, 1e-9);
        EXPECT_NEAR(a.group_gain(g), s.group, 1e-9);
    }
    a.set_gain(h, 1, 0);
    EXPECT_EQ(a.gain(h), 1) << "0 ms sets at once";
}

TEST(FakeAudio, StoppingByHandleSoundGroupAndAll) {
    FakeAudio a;
    const GroupId g = a.group_create();
    const SoundAsset shout = sound("shout", 5), other = sound("other", 5);
    const SoundHandle s1 = a.play(shout, false), s2 = a.play(shout, false, g), o = a.play(other, false, g);
    // Stopping by asset reaches both shouts, in the group or out of it, and spares the group's
    // other sound.
    a.stop_sound(shout);
    EXPECT_FALSE(a.is_playing(s1));
    EXPECT_FALSE(a.is_playing(s2));
    EXPECT_TRUE(a.is_playing(o));
    a.group_free(g);
    EXPECT_FALSE(a.is_playing(o));
    EXPECT_EQ(a.group_gain(g), 0) << "a freed group is gone";
    const SoundHandle late = a.play(other, false, g);  // into a freed group: plays alone
    EXPECT_EQ(a.group_of(late), -1);
    a.stop_all();
    EXPECT_EQ(a.playing_count(), 0);
    a.stop(12345);  // unknown handles are ignored
    a.set_gain(0, 1, 100);
    // Counts starts, not what still plays: both shouts have been stopped.
    EXPECT_EQ(a.play_count("shout"), 2);
    ASSERT_EQ(a.plays().size(), 4u);
    // The log keeps the group each play really got: the second entry still names g after it was
    // freed, the fourth has -1 though g was asked for.
    EXPECT_EQ(a.plays()[1].group, g);
    EXPECT_EQ(a.plays()[3].group, -1);
}

TEST(FakeAudio, PlayingNamesListEachInstance) {
    FakeAudio a;
    const SoundAsset sa = sound("a", 1), sb = sound("b", 1);  // voices name their assets: these outlive them
    a.play(sa, false);
    a.play(sb, false);
    a.play(sa, true);
    // The stale entry must vanish, as the call replaces what the vector held. Names come in order
    // of play, one for each voice, so "a" is listed twice.
    std::vector<std::string> names{"stale"};
    a.playing_names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "a"}));
}
