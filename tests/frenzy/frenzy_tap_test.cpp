// The frenzy tap: the start tap, a finger in frenzy mode, the guns' automatic taps and the
// autoplay's taps, each driven as the game drives it, take exactly the steps of their route, and every one credits what
// its pop-up shows, also for a multiplier that is not a whole number.
#include "frenzy/frenzy_tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "economy/save.h"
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

TEST(FrenzyTap, EveryRouteTakesItsStepsAndCreditsWhatItShows) {
    const struct {
        const char* route;
        std::function<void(SpectacleRig&)> drive;
        int per_tap;       // what one tap credits
        bool clicks, got;  // counted in totalclicks, totalgot
        double timer;      // frenzy timer after the frame
        bool kept_cross;   // the cross is the player's (0.5 s, outlives frenzy mode)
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

// Each tap's pop-up starts at the world point under the finger and its cross at the finger itself
// on the overlay, for every pointer of a frame, with the camera at rest, shifted and turned. The
// world points are worked by hand: with the view's top-left (vx, vy) and angle a, an overlay point
// (x, y) shows world (vx + W/2 + dx cos a - dy sin a, vy + H/2 + dx sin a + dy cos a), where
// dx = x - W/2, dy = y - H/2 on the 600 x 1000 screen.
TEST(FrenzyTap, PopupsStartUnderTheFingerInTheWorldAndCrossesOnTheOverlay) {
    struct Tap {
        int pointer;
        double x, y;    // overlay
        double wx, wy;  // where its pop-up must start
    };
    const struct {
        const char* camera;
        bool frenzy;  // false: the start tap of a calm main screen
        double shift_x, shift_y, tilt;
        std::vector<Tap> taps;
    } cases[] = {
        {"start tap, at rest", false, 0, 0, 0, {{0, 100, 200, 400, 700}}},
        {"at rest", true, 0, 0, 0, {{0, 100, 200, 400, 700}, {1, 550, 950, 850, 1450}, {3, 0, 0, 300, 500}}},
        {"shifted", true, 40, -60, 0, {{0, 100, 200, 440, 640}, {4, 300, 500, 640, 940}}},
        {"turned 20",
         true,
         0,
         0,
         20,
         {{0, 500, 500, 787.9385, 1068.4040}, {2, 300, 900, 463.1919, 1375.8770}, {1, 300, 500, 600, 1000}}},
        {"shifted, turned -20",
         true,
         40,
         -60,
         -20,
         {{0, 100, 200, 349.4554, 726.4962}, {1, 600, 0, 750.8977, 367.5476}}},
    };
    for (const auto& c : cases) {
        SpectacleRig r;
        Game& g = r.g();
        if (c.frenzy) {
            r.frenzy_frame();
            // The camera holds still: full madness, its tilt phase at the top (or bottom) of its
            // swing, no new shake target due, the view already at its shifted place.
            oCamera& cam = r.cam();
            cam.madness = 4;
            cam.a = c.tilt / 20 * std::numbers::pi / 2;
            cam.timer = 1000;
            cam.x = c.shift_x;
            cam.y = c.shift_y;
            View v = g.pf.gfx.view();
            v.x = g.w / 2.0 + c.shift_x;
            v.y = g.h / 2.0 + c.shift_y;
            g.pf.gfx.set_view(v);
            r.zoq().ZOQ = 1;
            r.zoq().timer = 120;
        }
        std::vector<const oScore*> before;
        r.scene().each<oScore>([&](const oScore& s) { before.push_back(&s); });
        for (const Tap& t : c.taps) r.rig.press(t.pointer, t.x, t.y);
        r.rig.frame();
        const View& v = g.pf.gfx.view();
        ASSERT_NEAR(v.angle, c.tilt, 1e-9) << c.camera << ": the camera moved under the taps";
        ASSERT_NEAR(v.x, g.w / 2.0 + c.shift_x, 1e-9) << c.camera;
        ASSERT_NEAR(v.y, g.h / 2.0 + c.shift_y, 1e-9) << c.camera;

        std::vector<std::pair<double, double>> popups, crosses;
        r.scene().each<oScore>([&](const oScore& s) {
            if (std::find(before.begin(), before.end(), &s) == before.end()) popups.emplace_back(s.x, s.y);
        });
        r.scene().each<oCross>([&](const oCross& x) {
            if (x.t > 0.5 - 1e-9) crosses.emplace_back(x.x, x.y);  // made this frame
        });
        ASSERT_EQ(popups.size(), c.taps.size()) << c.camera;
        for (const Tap& t : c.taps) {
            const auto at = [&](const std::pair<double, double>& p, double x, double y) {
                return std::abs(p.first - x) < 1e-3 && std::abs(p.second - y) < 1e-3;
            };
            EXPECT_EQ(std::count_if(popups.begin(), popups.end(), [&](auto& p) { return at(p, t.wx, t.wy); }), 1)
                << c.camera << ": pointer " << t.pointer << "'s pop-up at world " << t.wx << ", " << t.wy;
            EXPECT_EQ(std::count_if(crosses.begin(), crosses.end(), [&](auto& p) { return at(p, t.x, t.y); }), 1)
                << c.camera << ": pointer " << t.pointer << "'s cross at overlay " << t.x << ", " << t.y;
        }
    }
}

// A rich player's counters stop at the largest whole number the save carries exactly (2^53) instead
// of wrapping round: a multiplier past any counter, a tap onto a full purse, and the tap counter at
// its cap. What is held saves and loads back as it is.
TEST(FrenzyTap, CountersHoldAtTheLargestCountTheSaveCarries) {
    constexpr std::int64_t cap = kMaxCount;
    const struct {
        const char* what;
        double factor;           // the multiplier list's one entry
        std::int64_t held, got;  // before the tap
        std::int64_t clicks;
        std::int64_t want_held, want_got, want_clicks;
    } cases[] = {
        {"a multiplier past every counter", 1e30, 5, 7, 9, cap, cap, 10},
        {"an endless multiplier", std::numeric_limits<double>::infinity(), 0, 0, 0, cap, cap, 1},
        {"a tap onto a full purse", 3, cap - 1, cap - 2, cap, cap, cap, cap},
        {"a multiplier of 2^62", 4611686018427387904.0, cap / 2, 0, 0, cap, cap, 1},
    };
    for (const auto& c : cases) {
        SpectacleRig r;
        Game& g = r.g();
        r.frenzy_frame();
        ZOQ_mult(g, "X", 100, c.factor);
        r.frenzy_frame();
        g.rizadozeza = c.held, g.totalgot = c.got, g.totalclicks = c.clicks;
        r.zoq().timer = 60;
        r.rig.press(0, 300, 400);
        r.rig.frame();
        EXPECT_EQ(g.rizadozeza, c.want_held) << c.what;
        EXPECT_EQ(g.totalgot, c.want_got) << c.what;
        EXPECT_EQ(g.totalclicks, c.want_clicks) << c.what;
        const auto saved = parse_save(save_json(g));
        ASSERT_TRUE(saved) << c.what;
        EXPECT_EQ(load_key(*saved, "rizadozeza"), static_cast<double>(c.want_held)) << c.what;
        EXPECT_EQ(load_key(*saved, "totalgot"), static_cast<double>(c.want_got)) << c.what;
    }
}
