// The autoplay: it waits for the player's start tap, then taps every second frame so frenzy mode
// never ends, pops Beardies now and then, buys each meme it can afford (one copy per tap, with the purchase cue) and
// unlocks each skin whose conditions are met, all without analytics events.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "console_rig.h"
#include "core/formats.h"
#include "economy/catalogue.h"
#include "economy/skins.h"
#include "effects/oFronzoDog.h"
#include "frenzy/oCross.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oZOQ.h"

namespace {
// The skin whose voice lines include sound `name`, -1 for any other sound.
int voice_line_skin(const std::string& name) {
    const std::pair<const char*, int> lines[] = {
        {"sndHelloM8", 0},     {"sndYoloOnce", 0},  {"sndImRealGangsta", 0}, {"snd1v1UScrub", 0},
        {"sndWhatRUDoing", 1}, {"sndMyDonkey", 1},  {"sndPikaPika", 2},      {"sndPikachu", 2},
        {"sndRDhaha", 3},      {"sndRDhello", 3},   {"sndYoureTooSlow", 4},  {"sndHowLong", 4},
        {"sndOkWell", 5},      {"sndColdNever", 5}, {"sndIShouldGo", 6},     {"sndWellBangOk", 6},
        {"sndIKnowLots", 7},   {"sndItIsGood", 7},
    };
    for (const auto& [sound, skin] : lines)
        if (name == sound) return skin;
    return -1;
}

struct Autoplay : ::testing::Test {
    ConsoleRig r;
    void SetUp() override { r.open_console("play"); }
};
}  // namespace

TEST_F(Autoplay, WaitsForThePlayersStartTapThenKeepsFrenzyModeGoing) {
    r.frames(200);
    EXPECT_EQ(r.zoq().ZOQ, 0);
    EXPECT_EQ(r.g().totalclicks, 0);
    EXPECT_EQ(r.scene().count<oCross>(), 0);
    r.tap(r.g().w / 2.0, r.g().h * 0.6);
    ASSERT_EQ(r.zoq().ZOQ, 1);
    const std::int64_t clicks = r.g().totalclicks;
    r.frames(100);  // too little earned yet for any meme
    EXPECT_EQ(r.g().totalclicks - clicks, 50) << "a tap every second frame";
    EXPECT_EQ(r.g().totalgot, r.g().totalclicks) << "each tap earned the multiplier of 1";
    r.frames(1100);
    EXPECT_EQ(r.zoq().ZOQ, 1) << "20 seconds after the last tap of the player";
    EXPECT_GT(r.zoq().timer, 117);
    EXPECT_GT(r.scene().count<oCross>(), 0);
}

TEST_F(Autoplay, BuysWhatItCanAffordWithinTwoFramesOneCopyATap) {
    r.tap(r.g().w / 2.0, r.g().h * 0.6);
    r.frames(3);
    const std::size_t sent = r.hp.desktop.analytics.sent().size();
    const int cash = r.hp.audio.play_count("sndCash");
    // Memes 0..5 together cost 87,100; meme 6 costs 100,000.
    r.g().rizadozeza = 100000;
    r.frames(2);
    for (int i = 0; i < kMemes; ++i) EXPECT_EQ(r.g().meme[static_cast<std::size_t>(i)], i < 6 ? 1 : 0) << i;
    EXPECT_EQ(r.g().totalspend, 87100);
    EXPECT_EQ(r.hp.audio.play_count("sndCash") - cash, 6) << "a purchase cue for each";
    EXPECT_EQ(r.hp.desktop.analytics.sent().size(), sent) << "the autoplay sends no analytics";
    r.frames(2);
    EXPECT_EQ(r.g().meme[0], 2) << "the next BEARDIE at the next tap";
}

// Holding exactly a meme's charged price once its tap has paid buys it, down to 0; one short buys
// nothing. (No skin pays passive income here, so only the tap changes the currency.)
TEST(AutoplayPrice, ExactlyThePriceBuysAndOneShortDoesNot) {
    for (const int short_by : {0, 1}) {
        ConsoleRig r;
        r.open_console("play");
        r.g().skinu.fill(0);
        r.tap(r.g().w / 2.0, r.g().h * 0.6);
        r.frames(3);
        const auto price = static_cast<std::int64_t>(std::ceil(kmbcost(formulacost(r.g(), 0))));
        std::int64_t clicks = r.g().totalclicks, earned = 0;
        for (int i = 0; i < 4 && r.g().totalclicks == clicks; ++i) {
            const std::int64_t got = r.g().totalgot;
            r.g().rizadozeza = price - std::llround(r.zoq().mult) - short_by;
            r.frame();
            earned = r.g().totalgot - got;
        }
        ASSERT_GT(r.g().totalclicks, clicks) << "an autoplay tap";
        ASSERT_EQ(earned, std::llround(r.zoq().mult)) << "the tap earned the multiplier, nothing else";
        EXPECT_EQ(r.g().meme[0], short_by ? 0 : 1) << "short by " << short_by;
        EXPECT_EQ(r.g().rizadozeza, short_by ? price - 1 : 0) << "short by " << short_by;
        for (int i = 1; i < kMemes; ++i) EXPECT_EQ(r.g().meme[static_cast<std::size_t>(i)], 0) << i;
    }
}

TEST_F(Autoplay, ExitStopsItAndFrenzyModeEnds) {
    r.tap(r.g().w / 2.0, r.g().h * 0.6);
    r.frames(30);
    r.run_command("exit");
    r.frames(130);
    EXPECT_EQ(r.zoq().ZOQ, 0);
    EXPECT_EQ(r.ghost().play, 0);
}

TEST_F(Autoplay, PopsEachBeardieWithAChanceOf1In61PerTap) {
    r.tap(r.g().w / 2.0, r.g().h * 0.6);
    r.frames(3);
    constexpr int kDogs = 610;
    for (int i = 0; i < kDogs; ++i) start_beardie(r.g());
    r.hp.audio.clear_log();
    const std::int64_t clicks = r.g().totalclicks;
    while (r.g().totalclicks == clicks) r.frame();  // one autoplay tap
    const int popped = kDogs - r.scene().count<oFronzoDog>();
    EXPECT_GE(popped, 3);  // about 10 expected
    EXPECT_LE(popped, 20);
    int bonuses = 0;
    r.scene().each<oMultiplier>([&](oMultiplier& m) { bonuses += m.text == "BEARDIE" && m.m == 2; });
    EXPECT_EQ(bonuses, popped);
    const int quips =
        r.hp.audio.play_count("sndQuip1") + r.hp.audio.play_count("sndQuip2") + r.hp.audio.play_count("sndQuip3");
    EXPECT_EQ(quips, popped);
    r.frame();  // a frame without a tap pops none
    EXPECT_EQ(kDogs - r.scene().count<oFronzoDog>(), popped);
}

// "skins" meets every condition but the memes owned; currency enough for every meme lets the same
// autoplay tap buy them first and then unlock skins 1 to 7 in order, each with its shot and line.
TEST(AutoplaySkins, OneTapAfterSkinsUnlocksEverySkinWhoseConditionsAreMet) {
    const struct {
        const char* loom;  // currency before the tap
        std::array<int, 9> skinu;
        int in_use;
    } cases[] = {
        {"0", {1, 1, 0, 1, 1, 0, 1, 0, 1}, 6},              // skins 2, 5 and 7 want memes
        {"1000000000000", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 7},  // every meme bought first
    };
    for (const auto& c : cases) {
        ConsoleRig r;
        r.open_console("play");
        r.run_command("skins");
        r.answer("loom");
        r.answer(c.loom);
        r.key(Key::Control);
        r.frames(4);
        const std::size_t sent = r.hp.desktop.analytics.sent().size();
        r.tap(r.g().w / 2.0, r.g().h * 0.6);
        r.hp.audio.clear_log();
        const std::int64_t clicks = r.g().totalclicks;
        while (r.g().totalclicks == clicks) r.frame();
        EXPECT_EQ(r.g().skinu, c.skinu) << c.loom;
        EXPECT_EQ(r.g().skin, c.in_use) << c.loom;
        EXPECT_EQ(r.hp.desktop.analytics.sent().size(), sent + 1) << "only the start tap's view";
        std::vector<int> shot_then_line;  // the skin of the voice line after each rifle shot
        const auto& plays = r.hp.audio.plays();
        for (std::size_t k = 0; k < plays.size(); ++k) {
            if (plays[k].name != "sndRifleShoot") continue;
            int line = -1;
            for (std::size_t j = k + 1; j < plays.size() && line < 0; ++j)
                line = voice_line_skin(std::string(plays[j].name));
            shot_then_line.push_back(line);
        }
        std::vector<int> want;
        for (int i = 1; i < 8; ++i)
            if (c.skinu[static_cast<std::size_t>(i)]) want.push_back(i);
        EXPECT_EQ(shot_then_line, want) << c.loom;
    }
}
