// oShadow: the autosave's timing at two frame rates, the leaderboard post of the currency held,
// and the advert cycle: armed only by frenzy mode, at most once a minute, only on an idle main
// screen, behind a 1.5-second wait during which the main screen takes no taps and Back no quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/catalogue.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "frenzy/oZOQ.h"
#include "screens/purchase.h"
#include "screens/screen_rig.h"
#include "services/oShadow.h"

namespace {

struct AdvertRig : ScreenRig {
    oShadow& shadow() { return scene().one<oShadow>(); }
    int adverts() { return hp.desktop.adverts.shown(); }
    // A start tap in the middle of the screen, frenzy mode kept up by taps for `seconds`.
    void frenzy(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); i += 30) {
            tap(g().w / 2.0, g().h * 0.6);
            frames(29);
        }
    }
    // Frames until an advert is asked for or `seconds` pass; the seconds waited (-1: none came).
    double until_advert(double seconds) {
        const int before = adverts();
        for (int i = 1; i <= static_cast<int>(seconds * 60); ++i) {
            frame();
            if (adverts() > before) return i / 60.0;
        }
        return -1;
    }
};

}  // namespace

TEST(Autosave, FirstSaveALittleOver10SecondsIntoTheGameScene) {
    for (double fps : {60.0, 30.0}) {
        GameRig r(fresh_dir("autosave"), fps);
        r.start();
        const double entered = r.g().totaltime;
        while (r.g().totaltime - entered < 9.9) r.frame();
        EXPECT_FALSE(r.hp.files.exists(kSaveFile)) << fps;
        while (r.g().totaltime - entered < 10.2) r.frame();
        EXPECT_TRUE(r.hp.files.exists(kSaveFile)) << fps;
        EXPECT_LT(r.scene().one<oShadow>().t, 0.25) << fps;
    }
}

// Autosaves keep coming every 10 seconds of play, at either frame rate: the timer restarts with each save and counts
// seconds in frame steps. Read from the `totaltime` each save holds, as a player's file would show it.
TEST(Autosave, EveryTenSecondsByTheSavedTotaltimeAt60And30Fps) {
    for (double fps : {60.0, 30.0}) {
        const double step = 1 / fps;  // seconds of one frame step
        GameRig r(fresh_dir("autosave-period"), fps);
        r.start();
        std::vector<double> saved;  // totaltime of each save, in the order written
        std::string last;
        while (r.g().totaltime < 45) {
            r.frame();
            const auto text = decrypt(r.hp.files, kSaveFile, settings::save_key);
            if (!text || *text == last) continue;
            last = *text;
            const auto m = parse_save(*text);
            ASSERT_TRUE(m) << fps;
            saved.push_back(load_key(*m, "totaltime"));
        }
        ASSERT_EQ(saved.size(), 4u) << fps << " fps: one save per 10 seconds, no more, no fewer";
        for (std::size_t i = 1; i < saved.size(); ++i) {
            // 10 seconds, or a frame step more when the sum of steps lands just under 10.
            EXPECT_NEAR(saved[i] - saved[i - 1], 10 + step / 2, step / 2 + 1e-6) << fps << " fps, save " << i;
        }
    }
}

TEST(Leaderboard, EachAutosavePostsTheCurrencyHeldWhenSignedIn) {
    ScreenRig r;
    r.g().rizadozeza = 5000;
    r.frames(610);
    EXPECT_TRUE(r.hp.desktop.leaderboard.posts().empty()) << "not signed in: nothing posted";
    r.hp.desktop.leaderboard.sign_in();
    r.frames(600);
    ASSERT_EQ(r.hp.desktop.leaderboard.posts().size(), 1u);
    EXPECT_EQ(r.hp.desktop.leaderboard.posts()[0].board, kLeaderboardId);
    EXPECT_EQ(r.hp.desktop.leaderboard.posts()[0].score, 5000);
    ASSERT_TRUE(buy_meme(r.g(), 1));  // 2000 spent
    r.frames(600);
    ASSERT_EQ(r.hp.desktop.leaderboard.posts().size(), 2u);
    EXPECT_EQ(r.hp.desktop.leaderboard.posts()[1].score, 3000) << "spending lowers the posted score";
}

// Each platform's advert key, leaderboard and start-up view; only iOS picks up a completed share.
TEST(Platforms, KeysBoardsAndTheShareTickFollowThePlatform) {
    const struct {
        OsKind os;
        const char* ad_key;
        const char* board;
        const char* hello;
        int shared;
    } cases[] = {
        {OsKind::desktop, settings::ad_key_other, kLeaderboardId, "Hello, iOS!", 0},
        {OsKind::ios, settings::ad_key_other, kLeaderboardId, "Hello, iOS!", 1},
        {OsKind::android, settings::ad_key_android, settings::leaderboard_id_android, "Hello, Android!", 0},
    };
    for (const auto& c : cases) {
        GameRig r;
        r.hp.desktop.app.pretend_os(c.os);
        r.hp.desktop.leaderboard.sign_in();
        r.start();
        r.hp.desktop.share.launch();  // the desktop sheet completes at once
        r.frames(610);
        const auto os = static_cast<int>(c.os);
        EXPECT_EQ(r.hp.desktop.adverts.app_key(), c.ad_key) << os;
        ASSERT_EQ(r.hp.desktop.leaderboard.posts().size(), 1u) << os;
        EXPECT_EQ(r.hp.desktop.leaderboard.posts()[0].board, c.board) << os;
        EXPECT_EQ(r.hp.desktop.analytics.sent().at(0).name, c.hello) << os;
        EXPECT_EQ(r.g().shared, c.shared) << os;
    }
}

TEST(Adverts, NeverWithoutFrenzyMode) {
    AdvertRig r;
    EXPECT_EQ(r.until_advert(150), -1);
    EXPECT_EQ(r.shadow().wait, 0);
    EXPECT_EQ(r.shadow().adarm, 0);
}

TEST(Adverts, FrenzyInTheFirstMinuteBringsOneAfter60SecondsBehindTheWait) {
    AdvertRig r;
    r.frenzy(3);
    EXPECT_EQ(r.shadow().adarm, 1);
    while (r.shadow().wait == 0) {
        ASSERT_EQ(r.adverts(), 0);
        r.frame();
    }
    EXPECT_NEAR(r.shadow().ad, 60, 0.05);
    const double waited = r.until_advert(5);
    EXPECT_NEAR(waited, 1.5, 0.05);
    EXPECT_EQ(r.shadow().wait, 0);
    EXPECT_EQ(r.shadow().adarm, 0);
    EXPECT_EQ(r.shadow().ad, 0);
    EXPECT_EQ(r.until_advert(150), -1) << "disarmed until frenzy mode comes again";
}

TEST(Adverts, WaitOnlyOnAnIdleMainScreen) {
    enum Busy { frenzy, memes, info, share };
    for (Busy busy : {frenzy, memes, info, share}) {
        AdvertRig r;
        r.frenzy(2);
        r.frames(56 * 60);
        if (busy == frenzy) r.frenzy(10);
        if (busy == memes) r.open_memes();
        if (busy == info) r.ui().infop = 1;
        if (busy == share) r.ui().sharep = 1;
        while (r.shadow().ad < 70) {
            r.frame();
            if (busy == frenzy && r.zoq().ZOQ == 0) break;
            ASSERT_EQ(r.shadow().wait, 0) << busy;
        }
        EXPECT_EQ(r.adverts(), 0) << busy;
        if (busy == memes) r.key(Key::Backspace);
        if (busy == info) r.ui().infop = 0;
        if (busy == share) r.ui().sharep = 0;
        // A page still sliding shut is not yet an idle main screen.
        int closing = 0;
        for (; closing < 600 && !r.ui().idle(); ++closing) {
            r.frame();
            ASSERT_TRUE(r.shadow().wait == 0 || r.ui().idle()) << busy << ": the wait began while the page was closing";
        }
        if (busy != frenzy) {
            EXPECT_GT(closing, 1) << busy << ": the page closes over some frames";
        }
        EXPECT_GT(r.until_advert(5), 1.5) << busy << ": still the full wait once idle";
        EXPECT_EQ(r.adverts(), 1) << busy;
    }
}

TEST(Adverts, AtMostOnceAMinute) {
    AdvertRig r;
    r.frenzy(2);
    ASSERT_GT(r.until_advert(70), 0);
    const double first = r.g().totaltime;
    r.frenzy(2);
    ASSERT_GT(r.until_advert(70), 0);
    const double apart = r.g().totaltime - first;
    EXPECT_GT(apart, 61.5) << "a minute since the last advert, then the wait";
    EXPECT_LT(apart, 61.6);
}

TEST(Adverts, DuringTheWaitTapsStartNothingAndBackDoesNotQuit) {
    AdvertRig r;
    r.frenzy(2);
    while (r.shadow().wait == 0) r.frame();
    r.frames(10);
    r.tap(r.g().w / 2.0, r.g().h * 0.6);
    EXPECT_EQ(r.zoq().ZOQ, 0);
    r.key(Key::Backspace);
    r.frame();
    EXPECT_FALSE(r.ended());
    EXPECT_EQ(r.shadow().wait, 1);
    r.until_advert(2);
    EXPECT_EQ(r.adverts(), 1);
}
