// The frenzy tap: the start tap, a finger in frenzy mode, the guns' automatic taps and the
// autoplay's taps, each driven as the game drives it, take exactly the steps of their route, and every one credits what its
// pop-up shows, also for a multiplier that is not a whole number.
#include "frenzy/frenzy_tap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frenzy/oCross.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oScore.h"
#include "frenzy/spectacle_rig.h"
#include "services/oGhostPlayer.h"

namespace {

// What the game record and the scene gained while a route ran.
struct Gain {
    int taps = 0;  // pop-ups made
    std::int64_t money = 0, clicks = 0, got = 0;
    double timer = 0;
    std::string popup;  // the newest pop-up's text
    int kept_crosses = 0, guns_crosses = 0;
};

Gain run(SpectacleRig& r, const std::function<void(SpectacleRig&)>& drive) {
    Game& g = r.g();
    const auto money = g.rizadozeza, clicks = g.totalclicks, got = g.totalgot;
    const int popups = r.scene().count<oScore>();
    drive(r);
    Gain out;
    out.taps = r.scene().count<oScore>() - popups;
    out.money = g.rizadozeza - money;
    out.clicks = g.totalclicks - clicks;
    out.got = g.totalgot - got;
    out.timer = r.zoq().timer;
    r.scene().each<oScore>([&](const oScore& s) { out.popup = s.text; });
    r.scene().each<oCross>([&](const oCross& c) { ++(c.p == 1 ? out.kept_crosses : out.guns_crosses); });
    return out;
}

// Frenzy mode on with the multiplier at 2.6, which every scoring step rounds to 3.
void odd_multiplier(SpectacleRig& r) {
    r.frenzy_frame();
    ZOQ_mult(r.g(), "X", 100, 2.6);
    r.frenzy_frame();
}

}  // namespace

TEST(FrenzyTap, every_route_takes_its_steps_and_credits_what_it_shows) {
    const struct {
        const char* route;
        std::function<void(SpectacleRig&)> drive;
        int per_tap;          // what one tap credits
        bool clicks, got;     // counted in totalclicks, totalgot
        double timer;         // frenzy timer after the frame
        bool kept_cross;      // the cross is the player's (0.5 s, outlives frenzy mode)
    } cases[] = {
        {"start tap",
         [](SpectacleRig& r) {
             r.rig.press(0, 300, 400);
             r.rig.frame();
         },
         1, false, false, 120, true},
        {"finger in frenzy",
         [](SpectacleRig& r) {
             odd_multiplier(r);
             r.zoq().timer = 60;
             r.rig.press(0, 300, 400);
             r.rig.press(3, 100, 200);
             r.rig.frame();
         },
         3, true, true, 120, true},
        {"guns",
         [](SpectacleRig& r) {
             odd_multiplier(r);
             ASSERT_TRUE(r.cam().start_guns(r.g()));
             for (int i = 0; i < 40 && r.cam().crosses == 0; ++i) r.frenzy_frame();
             r.zoq().timer = 60;  // the automatic taps do not renew it
             r.cam().gn = 50;     // due at once: a batch of taps in this frame
             r.rig.frame();
         },
         3, false, true, 59, false},
        {"autoplay",
         [](SpectacleRig& r) {
             odd_multiplier(r);
             r.zoq().timer = 60;
             auto& ghost = r.scene().one<oGhostPlayer>();
             ghost.play = 1;
             ghost.tap = 1;
             r.rig.frame();
         },
         3, true, true, 120, true},
    };
    for (const auto& c : cases) {
        SpectacleRig r;
        // Set-up frames count too: in them only the route itself makes pop-ups.
        const Gain gain = run(r, c.drive);
        ASSERT_GT(gain.taps, 0) << c.route;
        EXPECT_EQ(gain.popup, "+" + std::to_string(c.per_tap)) << c.route;
        EXPECT_EQ(gain.money, gain.taps * c.per_tap) << c.route << ": credit is what the pop-ups show";
        EXPECT_EQ(gain.clicks, c.clicks ? gain.taps : 0) << c.route;
        EXPECT_EQ(gain.got, c.got ? gain.taps * c.per_tap : 0) << c.route;
        EXPECT_DOUBLE_EQ(gain.timer, c.timer) << c.route;
        EXPECT_EQ(r.zoq().ZOQ, 1) << c.route;
        if (c.kept_cross)
            EXPECT_GE(gain.kept_crosses, 1) << c.route;
        else
            EXPECT_EQ(gain.guns_crosses, gain.taps) << c.route;
    }
}
