// The trigger table: each owned meme's roll against formula x t x madness (rate per second kept
// at 30 fps), the gates, the multiplier list, sounds and haptics each start leaves, and the
// weapon sequences started for real.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/doge.h"
#include "effects/effect_rig.h"
#include "effects/fountain_pew.h"
#include "effects/lsd_cats.h"
#include "effects/oFronzoDog.h"
#include "effects/rito.h"

namespace {

constexpr int kBeardie = 0, kWow = 1, kTripple = 2, kGuns = 3, kRito = 4, kLsdCats = 5, kFountainPew = 6, kYolo = 7,
              kDoge = 8, kBlaze = 9, kFlappy = 10, kSwag = 11, kKrando = 12, kConfirmed = 13, kAnon = 14;

}  // namespace

TEST(Triggers, AMemeFiresAtFormulaXTXMadnessPercentPerFrameAndKeepsItsRatePerSecond) {
    const struct { double t, madness; } cases[] = {{1, 1}, {1, 4}, {2, 1}, {2, 4}};
    const std::int64_t owned = 100;
    const double seconds = 1000;
    for (const auto& c : cases) {
        EffectRig r;
        r.own_only(kBeardie, owned);
        r.zoq().ZOQ = 1;
        r.cam().madness = c.madness;
        r.g().t = c.t;
        const int rolls = static_cast<int>(seconds * 60 / c.t);
        for (int i = 0; i < rolls; ++i) roll_triggers(r.g());
        // Nothing draws between rolls, so every BEARDIE started is still there.
        const double per_second = r.scene().count<oFronzoDog>() / seconds;
        const double chance = std::sqrt(owned) / 24 / 1;  // percent per frame step: BEARDIE's coef is 1
        const double expected = chance / 100 * c.madness * 60;
        EXPECT_NEAR(per_second, expected, 4 * std::sqrt(expected / seconds)) << "t " << c.t << " madness " << c.madness;
    }
}

// The smallest holdings: one copy, two, and a few more, of a meme with no gate and of memes behind
// a camera or an entity gate (held open between rolls), each at the rate sqrt(n) / 24 / coef
// percent a frame step at full madness 4.
TEST(Triggers, OneTwoAndAFewCopiesFireAtTheirRate) {
    const struct {
        int meme, owned;
        double coef;
    } cases[] = {{kBeardie, 1, 1}, {kBeardie, 2, 1}, {kBeardie, 9, 1}, {kWow, 1, 2},
                 {kWow, 2, 2},     {kRito, 1, 4},    {kRito, 2, 4}};
    for (const auto& c : cases) {
        EffectRig r;
        r.own_only(c.meme, c.owned);
        r.zoq().ZOQ = 1;
        r.cam().madness = 4;
        const double p = std::sqrt(c.owned) / 24 / c.coef * 4 / 100;
        const int rolls = static_cast<int>(800 / p);  // about 800 starts expected
        int started = 0;
        for (int i = 0; i < rolls; ++i) {
            r.cam().wn = 100;  // the wow at rest again
            roll_triggers(r.g());
            if (c.meme == kBeardie) continue;
            if (c.meme == kWow) started += r.cam().wn == 0;
            if (c.meme == kRito) {
                r.scene().each<oDoritos>([&](oDoritos& d) {
                    ++started;
                    r.scene().destroy(d);
                });
            }
        }
        if (c.meme == kBeardie) started = r.scene().count<oFronzoDog>();
        if (c.meme == kRito) started /= 2;  // two chips a start
        const double expected = p * rolls;
        EXPECT_NEAR(started, expected, 4 * std::sqrt(expected)) << "meme " << c.meme << ", " << c.owned << " owned";
    }
}

TEST(Triggers, NothingFiresOutsideFrenzyOrForMemesNotOwned) {
    EffectRig r;
    r.own_only(kRito);
    r.zoq().ZOQ = 0;
    roll_triggers(r.g());
    EXPECT_FALSE(r.scene().exists<oDoritos>());
    r.g().meme.fill(0);
    r.frenzy_frames(300);
    EXPECT_TRUE(r.list().empty());
    for (Kind k : {Kind::oFronzoDog, Kind::oDoritos, Kind::oPCats, Kind::oMTN, Kind::oDogeController})
        EXPECT_EQ(r.scene().count_kind(k), 0) << kind_name(k);
}

TEST(Triggers, EveryOwnedMemeRollsInOrder) {
    EffectRig r;
    r.g().meme.fill(EffectRig::kCertain);
    r.zoq().ZOQ = 1;
    roll_triggers(r.g());
    // One frame starts every effect, in meme order, so their entries stand in that order. KRANDO
    // pays only at its second 2; SWAG, rolled first, shuts ANONYMOUS out.
    const std::vector<Entry> want{{"RITO", 4, 5}, {"FOUNTAIN PEW", 5, 6}, {"YOLO", 6, 6.5},
                                  {"DOGE", 6, 7}, {"420 BLAZE IT", 7, 6}, {"ASSAULT FLAPPY", 7, 5},
                                  {"SWAG", 8, 7}, {"CONFIRMED", 9, 7}};
    EXPECT_EQ(r.list(), want);
    EXPECT_EQ(r.scene().count<oFronzoDog>(), 1);
    EXPECT_EQ(r.scene().count<oPCats>(), 1);
    EXPECT_EQ(r.cam().wn, 0);
    EXPECT_EQ(r.cam().rn, -30);
    EXPECT_EQ(r.cam().gn, 0);
}

TEST(Triggers, AGateHoldsAnEffectBackWhileItRuns) {
    const struct {
        int meme;
        Kind kind;  // the entity whose existence closes the gate
    } cases[] = {{kRito, Kind::oDoritos},        {kLsdCats, Kind::oPCats},
                 {kFountainPew, Kind::oMTN},     {kDoge, Kind::oDogeController},
                 {kBlaze, Kind::oFronzoWeed},    {kFlappy, Kind::oBrakkan},
                 {kSwag, Kind::oYOLO},           {kKrando, Kind::oKrando},
                 {kConfirmed, Kind::oConfirmed}, {kAnon, Kind::oAnon}};
    for (const auto& c : cases) {
        EffectRig r;
        r.own_only(c.meme);
        r.frenzy_frame();
        const int made = r.scene().count_kind(c.kind);
        const std::size_t entries = r.list().size();
        EXPECT_GE(made, 1) << kind_name(c.kind);
        r.frenzy_frames(30);
        EXPECT_EQ(r.scene().count_kind(c.kind), made) << kind_name(c.kind) << ": a second start while it runs";
        EXPECT_LE(r.list().size(), entries + 1) << kind_name(c.kind);  // LSD CATS adds its own at second 1
    }
    // BEARDIE has no gate: every frame may bring another.
    EffectRig r;
    r.own_only(kBeardie);
    r.frenzy_frames(3);
    EXPECT_EQ(r.scene().count<oFronzoDog>(), 3);
}

TEST(Triggers, TheCameraSequencesStartOnlyAtRest) {
    const struct {
        int meme;
        double oCamera::*counter;
        double running, started;
    } cases[] = {{kWow, &oCamera::wn, 50, 0}, {kTripple, &oCamera::rn, 50, -30}, {kGuns, &oCamera::gn, 50, 0}};
    for (const auto& c : cases) {
        EffectRig r;
        r.own_only(c.meme);
        r.zoq().ZOQ = 1;
        r.cam().*c.counter = c.running;
        roll_triggers(r.g());
        EXPECT_EQ(r.cam().*c.counter, c.running) << c.meme << ": no restart mid-sequence";
        r.cam().*c.counter = 100;
        roll_triggers(r.g());
        EXPECT_EQ(r.cam().*c.counter, c.started) << c.meme;
    }
}

TEST(Triggers, EachStartLeavesItsEntrySoundsAndHaptic) {
    const struct {
        int meme;
        std::vector<Entry> list;
        std::vector<const char*> sounds;
        int haptic;  // 0: none
    } cases[] = {
        {kBeardie, {}, {}, 0},  // pays only when tapped
        {kRito, {{"RITO", 4, 5}}, {"sndAirhorn"}, 30},
        {kLsdCats, {}, {}, 0},  // pays from its second 1
        {kFountainPew, {{"FOUNTAIN PEW", 5, 6}}, {"sndAirhorn", "sndMountainDew"}, 32},
        {kDoge, {{"DOGE", 6, 7}}, {}, 0},            // the dogs woof as the controller sends them
        {kTripple, {}, {"sndOhBabyItsTripple"}, 0},  // pays at the shot
        {kGuns, {}, {"sndGuns"}, 115},
        {kYolo, {{"YOLO", 6, 6.5}}, {}, 0},  // the clip, either one, brings its own sound
        {kBlaze, {{"420 BLAZE IT", 7, 6}}, {"sndBlazeTrack"}, 28},
        {kFlappy, {{"ASSAULT FLAPPY", 7, 5}}, {"sndAssaultRifle"}, 0},
        {kSwag, {{"SWAG", 8, 7}}, {"sndSwagTrack"}, 0},
        {kKrando, {}, {"sndKrandoTrack"}, 0},                       // pays at its second 2
        {kConfirmed, {{"CONFIRMED", 9, 7}}, {"sndConfirmed"}, 93},  // the haptic of its first mark
        {kAnon, {{"ANONIMAS", 10, 7}}, {"sndAnonTrack", "sndSkillEscape"}, 0},
    };
    for (const auto& c : cases) {
        EffectRig r;
        r.own_only(c.meme);
        r.zoq().ZOQ = 1;
        r.zoq().timer = 120;
        const std::size_t haptics = r.haptics().size();
        roll_triggers(r.g());
        EXPECT_EQ(r.list(), c.list) << c.meme;
        for (const char* s : c.sounds)
            EXPECT_TRUE(r.g().pf.audio.is_playing(r.g().assets.sound(s))) << c.meme << " " << s;
        if (c.haptic) {
            ASSERT_EQ(r.haptics().size(), haptics + 1) << c.meme;
            EXPECT_EQ(r.haptics().back(), c.haptic) << c.meme;
        } else {
            EXPECT_EQ(r.haptics().size(), haptics) << c.meme;
        }
    }
}

TEST(Triggers, HapticsOffMeansNoHapticFromAnyStart) {
    EffectRig r;
    r.g().haptic = 0;
    r.g().meme.fill(EffectRig::kCertain);
    r.zoq().ZOQ = 1;
    const std::size_t before = r.haptics().size();
    roll_triggers(r.g());
    EXPECT_EQ(r.haptics().size(), before);
}

TEST(Triggers, FountainPewHandsItsSoundToTheCameraWhichStopsItWithFrenzy) {
    EffectRig r;
    r.own_only(kFountainPew);
    r.frenzy_frame();
    Audio& audio = r.g().pf.audio;
    const SoundHandle mdew = r.cam().mdew;
    ASSERT_TRUE(mdew && audio.is_playing(mdew));
    r.end_frenzy();
    r.rig.frame();
    EXPECT_FALSE(audio.is_playing(mdew));
    EXPECT_EQ(r.cam().mdew, 0u);
}

TEST(Triggers, TheWowRifleAndGunsStartedByTheirMemesPay) {
    {
        EffectRig r;
        r.own_only(kWow);
        r.frenzy_frames(80);  // the wow's moment comes 70 frame steps in
        ASSERT_EQ(r.list().size(), 1u);
        EXPECT_EQ(r.list()[0].text, "WOW EFFECT");
        EXPECT_EQ(r.list()[0].m, 2);
    }
    {
        EffectRig r;
        r.own_only(kTripple);
        r.frenzy_frames(110);  // the shot at frame step 100
        ASSERT_EQ(r.list().size(), 1u);
        EXPECT_EQ(r.list()[0].text, "QUICKSCOPE");
        EXPECT_EQ(r.list()[0].m, 3);
    }
    {
        EffectRig r;
        r.own_only(kGuns);
        const auto money = r.g().rizadozeza;
        r.frenzy_frame();
        r.g().meme.fill(0);  // one sequence, not a new one at each rest
        r.frenzy_frames(182);
        EXPECT_EQ(r.cam().crosses, 59);
        EXPECT_GE(r.g().rizadozeza - money, 59) << "every automatic tap credits mult";
    }
}
