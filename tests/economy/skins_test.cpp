// The skins catalogue: every condition's label, progress text and verdict; different memes
// counted once; the income steps and the carried fraction at two frame rates; and the selection
// with its refusals, first-time unlock and save, then what apply_skin makes of it: sound, music,
// look, voice and preview phrase.
#include "economy/skins.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/oSound.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "core/game_rig.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "screens/oUI.h"
#include "screens/skins_page.h"

namespace {

// The rig has run 40 frames before a test body begins, far short of the autosave at about 600, so
// the save file appears once a test saves or selects a skin. Start-up may already have sent
// events, which is why tests compare events() with a baseline taken in their own body.
struct Skins : ::testing::Test {
    GameRig rig;
    void SetUp() override {
        rig.start();
        rig.frames(40);
    }
    Game& g() { return rig.g(); }
    // Dereferences the decrypted text without a check, so a save must have been written before
    // this is called.
    std::string saved() { return *decrypt(rig.hp.files, kSaveFile, settings::save_key); }
    std::size_t events() { return rig.hp.desktop.analytics.sent().size(); }
    // The selection as the skins page makes it.
    bool choose(int i) {
        // A refused selection returns before apply_skin, so sound and look are touched just for a
        // choice that was accepted.
        if (!select_skin(g(), i)) return false;
        apply_skin(g());
        return true;
    }
    // The index goes straight into the page's array, so i must be one of the skins that has a
    // preview there.
    oChrSkin& preview(int i) { return *rig.scene().one<oUI>().skins_page.skinc[static_cast<std::size_t>(i)]; }
    oCharacter& chr() { return rig.scene().one<oCharacter>(); }
    // Meets YELLOW BEAST's two conditions.
    void meet_skin_2() {
        // Exactly at both thresholds: 30000 clicks, and one copy of each of the first five memes,
        // since copies of one meme would count once.
        g().totalclicks = 30000;
        for (int j = 0; j < 5; ++j) g().meme[static_cast<std::size_t>(j)] = 1;
    }
};

}  // namespace

TEST_F(Skins, EveryConditionLabelProgressTextAndVerdict) {
    Game& s = g();
    // 605 seconds reads as 10:05, which passes the ten minutes of skin 1 but not the hour of skin
    // 3 or the ten hours of skin 6.
    s.totaltime = 605;
    s.shared = 0;
    s.totalclicks = 12345;
    s.meme.fill(0);
    s.meme[0] = 5;  // five copies of one meme count once
    s.meme[4] = 1;
    // Exactly the 100K that skin 3 asks for; its verdict stays 0 because the time condition is
    // still unmet, so one condition alone does not unlock.
    s.totalgot = 100000;
    // One short of a million must read 999.9K: the text is cut, not rounded up to a 1M that the
    // verdict would contradict.
    s.totalspend = 999999;
    const struct {
        const char* label[2];
        const char* progress[2];
        int met;
    } table[kSkins] = {
        {{"BE ZOQ PRO", "RATE THIS GAME M8"}, {"YEAH", "1337/420"}, 1},
        {{"SPEND 10:00 IN GAME", "SHARE"}, {"10:05", "NOT SHARED YET"}, 0},
        {{"CLICK 30K TIMES", "BUY 5 MEMES"}, {"12.3K", "2"}, 0},
        {{"SPEND 1:00:00 IN GAME", "EARN 100K LOOMINATIS"}, {"10:05", "100K"}, 0},
        {{"CLICK 80K TIMES", "SPEND 1M LOOMINATIS"}, {"12.3K", "999.9K"}, 0},
        {{"BUY 10 MEMES", "EARN 10M LOOMINATIS"}, {"2", "100K"}, 0},
        {{"CLICK 200K TIMES", "SPEND 10:00:00 IN GAME"}, {"12.3K", "10:05"}, 0},
        {{"BUY ALL MEMES", nullptr}, {"2", nullptr}, 0},
        {{"BE OLD SCHOOL", "BE AT LEAST 420 YO"}, {"YEAH", "1337/420"}, 1},
    };
    // One record is reused for the whole catalogue, so a call has to replace what the previous
    // skin left in it, including the number of conditions.
    SkinProgress rec;
    for (int i = 0; i < kSkins; ++i) {
        const auto& want = table[i];
        EXPECT_EQ(draw_skin_progress(s, i, rec), want.met) << "skin " << i;
        EXPECT_EQ(skin_conditions_met(s, i), want.met == 1) << i;
        // A null second label marks a skin with a single condition. This is an ASSERT because skpn
        // bounds the loop that indexes the expected texts, where a wrong count would read a null
        // label.
        ASSERT_EQ(rec.skpn, want.label[1] ? 2 : 1) << i;
        for (int j = 0; j < rec.skpn; ++j) {
            EXPECT_EQ(rec.skptxt[static_cast<std::size_t>(j)], want.label[j]) << i << "/" << j;
            EXPECT_EQ(rec.skptxt2[static_cast<std::size_t>(j)], want.progress[j]) << i << "/" << j;
        }
    }
    // Shared flips SHREKER's second condition; the texts follow the state at each call.
    s.shared = 1;
    // Exactly ten minutes, which already counts: the threshold is inclusive.
    s.totaltime = 600;
    EXPECT_EQ(draw_skin_progress(s, 1, rec), 1);
    EXPECT_EQ(rec.skptxt2[0], "10:00");
    EXPECT_EQ(rec.skptxt2[1], "SHARED!");
    // Valid skins are 0 to 8, so 9 is the first index past the end. The record still holds two
    // conditions from the call before, and skpn must drop to 0.
    EXPECT_EQ(draw_skin_progress(s, 9, rec), 0) << "outside the catalogue";
    EXPECT_EQ(rec.skpn, 0);
}

// The titles and descriptions the skins page shows, as the design writes them.
TEST(SkinCatalogue, TitlesAndDescriptions) {
    const struct {
        const char* title;
        const char* desc;
    } rows[kSkins] = {
        {"LOOMIE", "SECRET WORLD RULER#MASTER OF QUICKSCOPE#ZOQ PRO"},
        {"SHREKER", "WUT R U DOING#IN MAH SWAMP???"},
        {"YELLOW BEAST", "PIKA PIKA MOTH3RFUKAR"},
        {"REKTBOW KUSH", "FRIENDSHIP IS SWAG"},
        {"SANIK", "NO MATTER HOW#FAST U RUN#U CANT RUN AWAY#FROM UR PAIN"},
        {"ELSUMINATI", "LET IT GO FUK URSELF"},
        {"CUMANDER SHREKPARD", "AMA CUMANDER SHREKPARD#AND THIS IS MAH#FAVORIET MEMES ON#DA CITADEL"},
        {"CILL BIPHER", "REMEMBA!#REALITY IS ILLUSION#UNIVERSE IS A HOLOGRAM#BUY MEMES   BYE"},
        {"RIZADOZEZAK",
         "ARE U OLD SHCOL QUICKSCOPER?#ARE U 420 YEARS OLD?#U ASKED FOR THIS#TAKE OLD RIZADOZEZA DEZIGN"},
    };
    // Rows are matched by index because that number identifies a skin elsewhere too: select_skin
    // takes it and the save stores it, so reordering the catalogue would change which skin a saved
    // number means.
    for (std::size_t i = 0; i < kSkins; ++i) {
        EXPECT_EQ(kSkinRows[i].title, rows[i].title) << "skin " << i;
        EXPECT_EQ(kSkinRows[i].desc, rows[i].desc) << "skin " << i;
    }
}

TEST_F(Skins, BuyMemesCountsDifferentMemes) {
    const struct {
        // Slots not listed are zero, so {5} means five copies of the first meme and none of the
        // other fourteen.
        std::array<std::int64_t, 15> meme;
        double progress;
    } cases[] = {
        {{5}, 1},
        {{5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, 2},
        {{1, 1, 1, 1, 1}, 5},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 15},
    };
    // Meets the click condition of skin 2 in advance, leaving its verdict to depend on the memes
    // alone.
    g().totalclicks = 30000;
    SkinProgress rec;
    for (const auto& c : cases) {
        g().meme = c.meme;
        EXPECT_EQ(condition_progress(g(), CondKind::memes), c.progress);
        EXPECT_EQ(draw_skin_progress(g(), 2, rec), c.progress >= 5 ? 1 : 0) << c.progress;
        EXPECT_EQ(draw_skin_progress(g(), 7, rec), c.progress >= 15 ? 1 : 0) << c.progress;
    }
}

TEST_F(Skins, IncomeRateByUnlockedCountNotBySkin) {
    // Running totals by number of unlocked skins among 0 to 7: the steps are 10, 50, 100, 500,
    // 1000, 5000 and 10000. The first skin adds nothing, so three unlocked skins give 10 + 50 =
    // 60.
    const std::int64_t rates[] = {0, 10, 60, 160, 660, 1660, 6660, 16660};
    for (int k = 1; k <= 8; ++k) {
        // Starts again from skin 8 alone on each pass, so the expected rates also prove that it is
        // left out of the count.
        g().skinu = {0, 0, 0, 0, 0, 0, 0, 0, 1};
        for (int j = 0; j < k; ++j) g().skinu[static_cast<std::size_t>(j)] = 1;
        EXPECT_EQ(skin_income_rate(g()), rates[k - 1]) << k;
    }
    // Skins 0 and 7 count as two unlocked, which gives 10, although 7 is the last of the counted
    // skins.
    g().skinu = {1, 0, 0, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(skin_income_rate(g()), 10) << "CILL BIPHER adds the second step, not its own";
    g().skinu = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(skin_income_rate(g()), 0) << "skin 8 never counts";
}

// At 10 a second a 60 fps frame earns 1/6 of a coin and a 30 fps frame 1/3, so a whole coin falls
// due on the sixth or the third frame, and ten seconds pay 100 at either rate.
TEST(SkinIncome, TenPerSecondPaysOneEverySixFrameStepsWithTheFractionCarried) {
    for (const double fps : {60.0, 30.0}) {
        GameRig rig(fresh_dir("income"), fps);
        rig.start();
        Game& g = rig.g();
        // Skins 0 and 1 count, for a rate of 10; skin 8 adds nothing.
        g.skinu = {1, 1, 0, 0, 0, 0, 0, 0, 1};
        const std::int64_t held = g.rizadozeza, got = g.totalgot;
        std::vector<int> paid;
        const int frames = static_cast<int>(fps) * 10, step = fps == 60 ? 6 : 3;
        for (int f = 1; f <= frames; ++f) {
            const std::int64_t before = g.rizadozeza;
            rig.frame();
            if (g.rizadozeza == before) continue;
            EXPECT_EQ(g.rizadozeza - before, 1) << fps << " frame " << f;
            paid.push_back(f);
        }
        // Has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(paid.size(), 100u) << fps;
        // Adding 1/6 six times in floating point can end just below 1, which would push the first
        // coin to frame 7.
        EXPECT_EQ(paid.front(), step) << fps << ": the first coin on time, not a frame late";
        for (std::size_t k = 1; k < paid.size(); ++k) EXPECT_EQ(paid[k] - paid[k - 1], step) << fps;
        EXPECT_EQ(g.rizadozeza - held, static_cast<std::int64_t>(paid.size()));
        EXPECT_EQ(g.totalgot - got, static_cast<std::int64_t>(paid.size())) << "income counts as earned";
    }
}

// Income onto a purse near the save's largest exact count (2^53) stops there, earned total too.
TEST_F(Skins, IncomeHoldsAtTheLargestCountTheSaveCarries) {
    g().skinu.fill(1);
    rig.scene().one<oUI>().infop = 1;
    // With eight counted skins a frame earns about 277 coins, so the purse meets the limit on the
    // first frame.
    g().rizadozeza = kMaxCount - 3;
    // Exactly one second of income below the limit, so the total reaches it halfway through the
    // 120 frames and must then hold. The two counters are limited separately.
    g().totalgot = kMaxCount - 16660;
    rig.frames(120);
    EXPECT_EQ(g().rizadozeza, kMaxCount);
    EXPECT_EQ(g().totalgot, kMaxCount);
}

TEST_F(Skins, EverySkinUnlockedPays16660ASecondWhileAPageShows) {
    g().skinu.fill(1);
    rig.scene().one<oUI>().infop = 1;
    const std::int64_t held = g().rizadozeza, got = g().totalgot;
    // Ten seconds at 16660. A frame earns 277.67, so dropping the fraction each time would pay 600
    // * 277 = 166200 instead of 166600.
    rig.frames(600);
    EXPECT_EQ(g().rizadozeza - held, 166600);
    EXPECT_EQ(g().totalgot - got, 166600);
}

TEST_F(Skins, SelectingTheSkinInUseOrALockedOneChangesNothing) {
    // Gives saved() a file to read. No frame runs after this, so neither income nor the autosave
    // can alter the text being compared.
    save(g());
    const std::string before = saved();
    const auto sent = events();
    const std::string phrase = chr().phrase;
    rig.hp.audio.clear_log();
    EXPECT_FALSE(select_skin(g(), 0)) << "in use";
    EXPECT_FALSE(select_skin(g(), 4)) << "locked";
    EXPECT_FALSE(select_skin(g(), 9)) << "outside the catalogue";
    EXPECT_EQ(rig.g().skin, 0);
    EXPECT_EQ(g().skinu[4], 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(events(), sent);
    EXPECT_TRUE(rig.hp.audio.plays().empty());
    EXPECT_EQ(chr().phrase, phrase);
}

TEST_F(Skins, RizadozezakIsSelectableAtOnceWithoutEventVoiceOrLook) {
    // The handle is taken before the choice so that the old track can still be asked about once
    // another has replaced it.
    const SoundHandle calm = rig.scene().one<oSound>().music;
    // A copy of the fields, not a reference, so it keeps the look from before the selection.
    const CharacterFields before = chr();
    const auto sent = events();
    rig.hp.audio.clear_log();
    ASSERT_TRUE(choose(8));
    EXPECT_EQ(rig.g().skin, 8);
    EXPECT_EQ(events(), sent) << "unlocked from the start: no unlock event";
    ASSERT_EQ(rig.hp.audio.plays().size(), 1u) << "only the rifle shot, no voice line";
    EXPECT_EQ(rig.hp.audio.plays()[0].name, "sndRifleShoot");
    EXPECT_FALSE(rig.hp.audio.is_playing(calm)) << "calm track stopped";
    EXPECT_EQ(chr().texture, before.texture);
    EXPECT_EQ(chr().color, before.color);
    EXPECT_EQ(chr().phrase, before.phrase);
    // A dash is the phrase of a preview that says nothing.
    for (int i = 0; i < kLookSkins; ++i) EXPECT_EQ(preview(i).phrase, "-") << i;
    // The autosave is not due yet, so this file was written by the selection itself.
    EXPECT_NE(saved().find("\"skin\":8"), std::string::npos) << saved();
}

TEST_F(Skins, FirstSelectionUnlocksOnceAndTheChoiceSurvivesARestart) {
    meet_skin_2();
    const auto sent = events();
    rig.hp.audio.clear_log();
    ASSERT_TRUE(choose(2));
    EXPECT_EQ(g().skin, 2);
    EXPECT_EQ(g().skinu[2], 1);
    ASSERT_EQ(events(), sent + 1);
    const auto& e = rig.hp.desktop.analytics.sent().back();
    EXPECT_EQ(e.kind, "event");
    EXPECT_EQ(e.name, "Skin unlocked!");
    EXPECT_EQ(e.action, "YELLOW BEAST");
    EXPECT_EQ(rig.hp.audio.play_count("sndRifleShoot"), 1);
    // The addition binds before the comparison: true when exactly one of the two lines was played,
    // and played once.
    const bool spoke = rig.hp.audio.play_count("sndPikaPika") + rig.hp.audio.play_count("sndPikachu") == 1;
    EXPECT_TRUE(spoke) << "one of the skin's own lines";
    EXPECT_EQ(chr().texture, 7);
    EXPECT_EQ(chr().eyecol, 0x000000u);
    EXPECT_EQ(preview(2).phrase, preview(2).emouth + chr().phrase + preview(2).emouth);
    for (int i : {0, 1, 3, 7}) EXPECT_EQ(preview(i).phrase, "-") << "preview " << i << " stays silent";
    // The old track stops during the selection, but the new one is looked for after a frame, once
    // the scene has stepped.
    rig.frame();
    const oSound& director = rig.scene().one<oSound>();
    EXPECT_EQ(director.music_snd, &g().assets.sound(18)) << "the new skin's calm track";

    // Back to LOOMIE and again to YELLOW BEAST: already unlocked, no second event.
    ASSERT_TRUE(choose(0));
    ASSERT_TRUE(choose(2));
    EXPECT_EQ(events(), sent + 1);

    // A second rig on the same folder stands for the restart: it loads what the first one saved.
    GameRig again(rig.dir);
    again.start();
    again.frames(5);
    EXPECT_EQ(again.g().skin, 2);
    EXPECT_EQ(again.g().skinu[2], 1);
    EXPECT_EQ(again.scene().one<oCharacter>().texture, 7);
}

TEST_F(Skins, TheAutoplayUnlocksWithoutTheEvent) {
    meet_skin_2();
    const auto sent = events();
    // The third argument turns off the unlock event and nothing else checked here: the skin is
    // still recorded as unlocked.
    ASSERT_TRUE(select_skin(g(), 2, false));
    EXPECT_EQ(g().skinu[2], 1);
    EXPECT_EQ(events(), sent);
}
