// The clip and takeover rows of the trigger table, beyond their entries: the music takeovers,
// CONFIRMED's silence, the YOLO gate over both clips, SWAG and ANONYMOUS shutting each other out,
// and nothing any of them made outliving frenzy mode.
#include <gtest/gtest.h>

#include "effects/effect_rig.h"
#include "effects/oAnon.h"
#include "effects/oBill.h"
#include "effects/oBrakkan.h"
#include "effects/oConfirmed.h"
#include "effects/oFronzoWeed.h"
#include "effects/oKrando.h"
#include "effects/oYOLO.h"
#include "effects/yolo_clips.h"
#include "frenzy/oCamera2.h"

namespace {

// Each index picks both a meme's count in `g().meme` and its row in `kTriggers`, so it must match
// the table's order.
constexpr int kYolo = 7, kBlaze = 9, kSwag = 11, kKrando = 12, kConfirmed = 13, kAnon = 14;

// Asks the row's gate alone, with no roll and no look at ownership.
bool gate(EffectRig& r, int meme) {
    return kTriggers[static_cast<std::size_t>(meme)].gate(r.g());
}

// How many entities of the clip and takeover kinds are alive.
int effect_entities(Scene& sc) {
    // SWAG's entity is `oYOLO`, while the YOLO clips are `oGranma` and `oYolooo`. A kind left out
    // of this sum could outlive frenzy mode without the last test noticing.
    return sc.count<oGranma>() + sc.count<oYolooo>() + sc.count<oFronzoWeed>() + sc.count<oBrakkan>() +
           sc.count<oBulletHole>() + sc.count<oKrando>() + sc.count<oYOLO>() + sc.count<oBill>() +
           sc.count<oConfirmed>() + sc.count<oIConfirmed>() + sc.count<oAnon>();
}

}  // namespace

TEST(Rows, AMusicTakeoverPlaysItsTrackOnceOnBothGroupsInPlaceOfTheFrenzyPair) {
    const struct {
        int meme;
        const char* track;
    } cases[] = {
        {kBlaze, "sndBlazeTrack"}, {kSwag, "sndSwagTrack"}, {kKrando, "sndKrandoTrack"}, {kAnon, "sndAnonTrack"}};
    for (const auto& c : cases) {
        EffectRig r;
        r.frenzy_frames(3);
        // Copied before the takeover, because the director's two fields hold the new track's
        // handles afterwards.
        const SoundHandle pair[] = {r.director().music, r.director().dusic};
        // The roll is sqrt(n) / 24 over the meme's coefficient, in percent: a million over 24 is
        // about 41,667, so the next frame is sure to start it.
        r.own_only(c.meme);
        r.frenzy_frame();
        oSound& d = r.director();
        for (SoundHandle old : pair) EXPECT_FALSE(r.audio().is_playing(old)) << c.track;
        for (SoundHandle h : {d.music, d.dusic}) {
            ASSERT_TRUE(r.audio().is_playing(h)) << c.track;
            EXPECT_FALSE(r.audio().looping(h)) << c.track;
        }
        EXPECT_EQ(d.music_snd->name, c.track);
        EXPECT_EQ(d.dusic_snd->name, c.track);
        EXPECT_EQ(r.audio().group_of(d.music), d.normal) << c.track;
        EXPECT_EQ(r.audio().group_of(d.dusic), d.destr) << c.track;
    }
}

TEST(Rows, ConfirmedSilencesTheMusicAndTheScreamAtOnce) {
    EffectRig r;
    r.frenzy_frames(3);
    oSound& d = r.director();
    // The scream slot is filled by hand, so all three sounds are there to be silenced whatever the
    // director has started by now.
    d.scream = r.audio().play(r.g().assets.sound(30), false);
    const SoundHandle playing[] = {d.music, d.dusic, d.scream};
    r.own_only(kConfirmed);
    r.zoq().ZOQ = 1;
    // Rolled directly with no frame after it, so the silence has to come from the start itself and
    // not from a later step of the director.
    roll_triggers(r.g());
    for (SoundHandle h : playing) EXPECT_FALSE(r.audio().is_playing(h));
    EXPECT_TRUE(r.playing("sndConfirmed"));
}

TEST(Rows, YoloWaitsWhileEitherClipPlays) {
    EffectRig r;
    r.frenzy_frame();
    for (bool granma : {true, false}) {
        // The casts give both branches of the conditional one type, as the two clips are different
        // classes.
        Entity& clip = granma ? static_cast<Entity&>(r.scene().make<oGranma>(0, 0))
                              : static_cast<Entity&>(r.scene().make<oYolooo>(0, 0));
        EXPECT_FALSE(gate(r, kYolo)) << granma;
        r.scene().destroy(clip);
        // No frame runs after the destroy, so the gate must stop counting the clip immediately.
        EXPECT_TRUE(gate(r, kYolo)) << granma;
    }
}

TEST(Rows, SwagAndAnonymousShutEachOtherOut) {
    for (int first : {kSwag, kAnon}) {
        const int other = first == kSwag ? kAnon : kSwag;
        EffectRig r;
        r.own_only(first);
        r.frenzy_frame();
        // The first meme is taken away so it cannot start again, and the other's roll is certain,
        // so only the gate can hold it back.
        r.g().meme.fill(0);
        r.g().meme[static_cast<std::size_t>(other)] = EffectRig::kCertain;
        r.frenzy_frames(30);
        EXPECT_EQ(r.list().size(), 1u) << "the other cannot start meanwhile";
        EXPECT_EQ(r.scene().count<oYOLO>() + r.scene().count<oAnon>(), 1);
        // Once the first is over (7 s), the other starts at once.
        const Kind other_kind = other == kSwag ? Kind::oYOLO : Kind::oAnon;
        const int waited = r.frenzy_until([&] { return r.scene().count_kind(other_kind) > 0; }, 600);
        // 1 + 30 frames have already run, so the wait should be about 420 - 31 = 389 frames.
        EXPECT_NEAR(31 + waited, 7 * 60, 3);
        ASSERT_FALSE(r.list().empty());
        // New entries go on the end of the list, so the other's is the last one.
        EXPECT_EQ(r.list().back().text, other == kSwag ? "SWAG" : "ANONIMAS");
    }
}

TEST(Rows, NothingMadeByAnEffectOutlivesFrenzyMode) {
    // Every meme owned: the rows fire as their gates open. SWAG, rolled before ANONYMOUS, runs
    // first; a second frenzy with ANONYMOUS alone covers its cut.
    for (bool anon : {false, true}) {
        EffectRig r;
        if (anon) {
            r.own_only(kAnon);
        } else {
            r.g().meme.fill(EffectRig::kCertain);
        }
        r.frenzy_frames(50);  // bills, bullet holes and marks on screen
        Scene& sc = r.scene();
        // These make sure there is something to clean up, or the zero count below would prove
        // nothing. Bills are random, but at one frame in four, 50 frames without a bill have a
        // chance below one in a million.
        if (!anon) {
            ASSERT_GT(sc.count<oBulletHole>(), 0);
            ASSERT_GT(sc.count<oIConfirmed>(), 0);
            ASSERT_GT(sc.count<oBill>(), 0);
        }
        ASSERT_GT(effect_entities(sc), 0);
        r.end_frenzy();
        r.rig.frame();
        EXPECT_EQ(effect_entities(sc), 0) << anon;
        // Looked up by name, so a leftover instance is caught even if no entity holds its handle
        // any more.
        for (const char* snd : {"sndYoloBitch", "sndYolooo", "sndAssaultRifle", "sndConfirmed", "sndHit",
                                "sndSkillEscape", "sndBlazeTrack", "sndSwagTrack", "sndKrandoTrack", "sndAnonTrack"})
            EXPECT_FALSE(r.playing(snd)) << snd;
        EXPECT_TRUE(r.list().empty());
        if (anon) {
            EXPECT_GT(sc.one<oCamera2>().flash, 1) << "the cut-short ANONYMOUS still closes with a flash";
        }
        // The memes are still owned and their rolls still certain, so only the end of frenzy mode
        // keeps the effects from starting again.
        r.rig.frames(120);
        EXPECT_EQ(effect_entities(sc), 0) << "and none comes back";
    }
}
