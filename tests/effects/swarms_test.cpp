// The tap target and swarm effects: BEARDIE's slide and its pop (once, however many fingers),
// LSD CATS paying only from its second 1, the DOGE pack, and every effect gone with frenzy mode
// (the chips within a second).
#include <gtest/gtest.h>

#include <cmath>

#include "effects/doge.h"
#include "effects/effect_rig.h"
#include "effects/fountain_pew.h"
#include "effects/lsd_cats.h"
#include "effects/oFronzoDog.h"
#include "effects/rito.h"

namespace {

// The overlay point over world point (wx, wy) under the current view.
std::pair<double, double> screen_of(Game& g, double wx, double wy) {
    // The offset from the view's centre is turned by the view's angle and then measured from the
    // screen's centre. Without a tilt this is just (wx - v.x, wy - v.y). At 90 degrees a point h/2
    // to the left of the view's centre lands at the bottom centre of the screen, the reverse of
    // what pin_to_screen does.
    const View& v = g.pf.gfx.view();
    const double a = v.angle * std::numbers::pi / 180;
    const double dx = wx - (v.x + g.w / 2.0), dy = wy - (v.y + g.h / 2.0);
    return {g.w / 2.0 + dx * std::cos(a) + dy * std::sin(a), g.h / 2.0 - dx * std::sin(a) + dy * std::cos(a)};
}

bool in_resting_view(const Game& g, double x, double y) {
    // At rest the view covers the middle half of a world twice its size in each direction. The
    // comparisons are strict, so a point right on the edge counts as outside.
    return x > g.w / 2.0 && x < 1.5 * g.w && y > g.h / 2.0 && y < 1.5 * g.h;
}

int quips_playing(Game& g) {
    int n = 0;
    // Each playing quip adds one, so a result of 1 means that a single one was picked and not
    // several at once.
    for (const char* q : {"sndQuip1", "sndQuip2", "sndQuip3"}) n += g.pf.audio.is_playing(g.assets.sound(q));
    return n;
}

}  // namespace

TEST(Beardie, PeeksInFromAnEdgeTowardsTheCentreAndLeavesAfterFourSecondsUntapped) {
    for (const double fps : {60.0, 30.0}) {
        EffectRig r(fps);
        for (int k = 0; k < 8; ++k) {
            r.frenzy_frame();
            start_beardie(r.g());
            oFronzoDog* d = nullptr;
            r.scene().each<oFronzoDog>([&](oFronzoDog& e) { d = &e; });
            const double w = r.g().w, h = r.g().h;
            const bool on_edge = ((d->yy == h / 2 || d->yy == 1.5 * h) && d->xx >= w / 2 && d->xx <= 1.5 * w) ||
                                 ((d->xx == w / 2 || d->xx == 1.5 * w) && d->yy >= h / 2 && d->yy <= 1.5 * h);
            EXPECT_TRUE(on_edge) << d->xx << ", " << d->yy;
            EXPECT_FALSE(in_resting_view(r.g(), d->x, d->y)) << "starts outside the edge";
            EXPECT_NEAR(std::hypot(d->x - d->xx, d->y - d->yy), h / 6, 1e-6);
            const double start_gap = std::hypot(d->x - w, d->y - h);
            int steps = 0;
            while (r.scene().exists<oFronzoDog>() && steps < 400) {
                r.frenzy_frame();
                steps += static_cast<int>(std::lround(r.g().t));
                if (steps == 120) {
                    EXPECT_TRUE(in_resting_view(r.g(), d->x, d->y)) << "fully in";
                    EXPECT_NEAR(start_gap - std::hypot(d->x - w, d->y - h), h / 3, 1e-6) << "came H/3 nearer";
                }
            }
            // The strict turns at 3 and -1 each add a frame (and 30 fps steps are a hair short of 2).
            EXPECT_NEAR(steps, 240, 8) << fps << " fps";
            EXPECT_TRUE(r.list().empty()) << "an untapped BEARDIE gives nothing";
        }
    }
}

TEST(Beardie, ThreeFingersOnItInOneFramePopItOnce) {
    EffectRig r;
    r.frenzy_frame();
    start_beardie(r.g());
    r.frenzy_frames(80);
    const oFronzoDog& d = r.scene().one<oFronzoDog>();
    const auto [ox, oy] = screen_of(r.g(), d.x, d.y);
    const std::size_t haptics = r.haptics().size();
    for (int p = 0; p < 3; ++p) r.rig.press(p, ox + 10 * p, oy);
    r.frenzy_frame();
    EXPECT_FALSE(r.scene().exists<oFronzoDog>());
    EXPECT_EQ(r.list(), (std::vector<Entry>{{"BEARDIE", 2, 4}}));
    EXPECT_EQ(quips_playing(r.g()), 1);
    ASSERT_EQ(r.haptics().size(), haptics + 1);
    EXPECT_EQ(r.haptics().back(), 94);
    r.frenzy_frame();
    EXPECT_EQ(r.zoq().mult, 2);
}

TEST(Beardie, TwoPoppedGiveTwoEntriesAndAPressBesideThemGivesNone) {
    EffectRig r;
    r.frenzy_frame();
    Game& g = r.g();
    // One at the middle of the top edge, one at the middle of the bottom edge, both facing in.
    for (const double yy : {g.h / 2.0, 1.5 * g.h}) {
        oFronzoDog& d = r.scene().make<oFronzoDog>(g.w, yy);
        d.xx = g.w;
        d.yy = yy;
        d.angle = yy < g.h ? -90 : 90;
        d.place(g);
    }
    r.frenzy_frames(80);
    r.rig.press(0, g.w / 2.0, g.h / 2.0);  // the screen centre, between them
    r.frenzy_frame();
    ASSERT_EQ(r.scene().count<oFronzoDog>(), 2);
    EXPECT_TRUE(r.list().empty());
    int p = 0;
    r.scene().each<oFronzoDog>([&](oFronzoDog& d) {
        const auto [ox, oy] = screen_of(g, d.x, d.y);
        r.rig.press(p++, ox, oy);
    });
    r.frenzy_frames(2);
    EXPECT_EQ(r.scene().count<oFronzoDog>(), 0);
    EXPECT_EQ(r.list(), (std::vector<Entry>{{"BEARDIE", 2, 4 - 1 / 60.0}, {"BEARDIE", 2, 4 - 1 / 60.0}}));
    EXPECT_EQ(r.zoq().mult, 4);
}

// Only a press pops: a finger already down when BEARDIE slides under it, or one dragged onto it,
// leaves it there; the same spot pressed afresh pops it.
TEST(Beardie, ARestingOrSlidingFingerPopsNothing) {
    for (const bool slide : {false, true}) {
        EffectRig r;
        r.frenzy_frame();
        Game& g = r.g();
        oFronzoDog& d = r.scene().make<oFronzoDog>(g.w, g.h / 2.0);  // the top edge, facing down
        d.xx = g.w;
        d.yy = g.h / 2.0;
        d.angle = -90;
        d.place(g);
        auto& finger = r.rig.hp.input.pointer[0];
        if (!slide) {
            // Down at the middle of the top fifth before it comes in; it slides in under the finger.
            r.rig.press(0, g.w / 2.0, g.h * 0.1);
            for (int i = 0; i < 100; ++i) r.frenzy_frame();
        } else {
            r.frenzy_frames(100);
            r.rig.press(0, g.w / 2.0, g.h * 0.9);
            r.frenzy_frame();
        }
        const oFronzoDog* in = r.scene().first<oFronzoDog>();
        ASSERT_NE(in, nullptr) << (slide ? "a press elsewhere" : "a finger resting where it came") << " popped it";
        const auto [ox, oy] = screen_of(g, in->x, in->y);
        for (int i = 1; i <= 10; ++i) {  // held all along, moved onto it and kept there
            finger.x = ox;
            finger.y = slide ? g.h * 0.9 + (oy - g.h * 0.9) * i / 10 : oy;
            r.frenzy_frame();
        }
        ASSERT_TRUE(finger.held);
        EXPECT_EQ(r.scene().count<oFronzoDog>(), 1) << (slide ? "dragged onto it" : "resting where it came");
        EXPECT_TRUE(r.list().empty()) << (slide ? "dragged onto it" : "resting where it came");
        finger.held = false;
        r.frenzy_frame();
        const oFronzoDog* still = r.scene().first<oFronzoDog>();
        ASSERT_NE(still, nullptr);
        const auto [sx, sy] = screen_of(g, still->x, still->y);
        r.rig.press(0, sx, sy);
        r.frenzy_frame();
        EXPECT_EQ(r.scene().count<oFronzoDog>(), 0) << "a press on the same spot pops it";
    }
}

TEST(LsdCats, PaysFromSecondOneAndNotAtAllWhenFrenzyEndsBefore) {
    const struct {
        int frames;  // of frenzy after the start
        bool pays;
    } cases[] = {{50, false}, {59, false}, {61, true}, {200, true}};
    for (const auto& c : cases) {
        EffectRig r;
        r.frenzy_frame();
        start_lsd_cats(r.g());
        bool paid = false;
        for (int i = 0; i < c.frames; ++i) {
            r.frenzy_frame();
            for (const Entry& e : r.list()) paid = paid || e == Entry{"LSD CATS", 5, e.dist};
        }
        EXPECT_EQ(paid, c.pays) << c.frames;
        EXPECT_GT(r.scene().count<oPsyCat>(), 0) << c.frames;
        r.end_frenzy();
        r.rig.frames(2);
        EXPECT_FALSE(r.scene().exists<oPCats>()) << c.frames;
        EXPECT_TRUE(r.list().empty()) << c.frames;
    }
}

TEST(Doge, SendsSeventeenDogsThreeASecondAllOneWay) {
    EffectRig r;
    r.frenzy_frame();
    start_doge(r.g());
    const oDogeController& c = r.scene().one<oDogeController>();
    int sent = 0, frames = 0;
    while (r.scene().exists<oDogeController>() && frames < 500) {
        sent = c.doges;
        r.scene().each<oDoge>([&](oDoge& d) { EXPECT_DOUBLE_EQ(d.dir, c.r); });
        if (frames == 70) {  // a little over a second
            EXPECT_EQ(c.doges, 3);
        }
        r.frenzy_frame();
        ++frames;
    }
    EXPECT_EQ(sent, 17);
}

TEST(Swarms, EveryEffectIsGoneTheFrameAfterFrenzyEndsAndTheChipsWithinASecond) {
    for (const double fps : {60.0, 30.0}) {
        EffectRig r(fps);
        r.frenzy_frame();
        Game& g = r.g();
        for (auto start : {start_beardie, start_rito, start_lsd_cats, start_fountain_pew, start_doge}) start(g);
        r.frenzy_frames(static_cast<int>(fps));  // a second in: cats, dogs, chips and bottles out
        const Kind effects[] = {Kind::oFronzoDog, Kind::oDoritos,   Kind::oPCats,          Kind::oPsyCat,
                                Kind::oMTN,       Kind::oMTNbottle, Kind::oDogeController, Kind::oDoge};
        for (Kind k : effects) EXPECT_GT(r.scene().count_kind(k), 0) << kind_name(k) << " " << fps;
        r.end_frenzy();
        r.rig.frames(2);
        for (Kind k : effects) EXPECT_EQ(r.scene().count_kind(k), 0) << kind_name(k) << " " << fps;
        EXPECT_TRUE(r.list().empty());
        EXPECT_GT(r.scene().count<oChitos>(), 0) << "the chips fall out";
        r.rig.frames(static_cast<int>(fps) - 2);
        EXPECT_EQ(r.scene().count<oChitos>(), 0) << fps;
        EXPECT_FALSE(g.pf.audio.is_playing(g.assets.sound("sndMountainDew")));
    }
}
