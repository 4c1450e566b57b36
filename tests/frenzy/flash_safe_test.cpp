// Reduced flashing: the full-screen flashes keep their meaning but slow down and soften, and
// nothing that scores changes with the mode on or off.
#include "core/flash_safe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/game_rig.h"
#include "core/metrics.h"
#include "effects/fountain_pew.h"
#include "effects/oAnon.h"
#include "effects/oFronzoDog.h"
#include "effects/oYOLO.h"
#include "frenzy/calm_colours.h"
#include "frenzy/oCamera.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oScore.h"
#include "frenzy/oText.h"
#include "frenzy/oUpdates.h"
#include "screens/oUI.h"

namespace {

// A game in room_game with reduced flashing `on`, read by the platform at start-up.
struct Rig : GameRig {
    explicit Rig(bool on) : GameRig(fresh_dir("flash-safe")) {
        hp.desktop.app.set_prefers_reduced_flashing(on);
        start();
        frames(40);  // past the opening fade
    }
    // One frame of frenzy mode held on by hand.
    void frenzy_frame() {
        zoq().ZOQ = 1;
        zoq().timer = 120;
        frame();
    }
};

int channel_step(Colour a, Colour b) {
    return std::max({std::abs(colour_r(a) - colour_r(b)), std::abs(colour_g(a) - colour_g(b)),
                     std::abs(colour_b(a) - colour_b(b))});
}

// The white flash as drawn this frame: the alpha of the full-screen white rectangle, 0 for none.
double white_flash(const RecordingRenderer& gfx) {
    double alpha = 0;
    for (const DrawCommand* c : gfx.find(DrawCommand::Op::rectangle))
        if (c->tint == c_white && c->x2 - c->x >= 600 && c->y2 - c->y >= 1000) alpha = c->alpha;
    return alpha;
}

// Every meme owned many times over and a finger tapping every fourth frame for ten seconds: the
// run must score, time and roll exactly alike whether the mode is on or off.
TEST(ReducedFlashing, ScoresTimersAndRandomnessAreTheSameOnOrOff) {
    struct Outcome {
        std::int64_t got, held, clicks;
        double timer, mult, madness;
        std::vector<double> list;
        std::vector<int> kinds;
        double next_random;
    };
    auto play = [](bool on) {
        Rig r(on);
        EXPECT_EQ(r.g().flash_safe, on);
        r.g().meme.fill(40);
        for (int f = 0; f < 600; ++f) {
            if (f % 4 == 0) r.press(0, 60 + (f * 37) % 480, 150 + (f * 53) % 700);
            r.frame();
        }
        Outcome o{r.g().totalgot,
                  r.g().rizadozeza,
                  r.g().totalclicks,
                  r.zoq().timer,
                  r.zoq().mult,
                  r.scene().one<oCamera>().madness,
                  {},
                  {},
                  r.g().rng.random(1)};
        for (const oMultiplier* m : r.scene().one<oUpdates>().mult) o.list.push_back(m->m * 1000 + m->dist);
        for (std::size_t k = 0; k < kKindCount; ++k) o.kinds.push_back(r.scene().count_kind(static_cast<Kind>(k)));
        return o;
    };
    const Outcome off = play(false), on = play(true);
    EXPECT_GT(off.got, 100);
    EXPECT_EQ(on.got, off.got);
    EXPECT_EQ(on.held, off.held);
    EXPECT_EQ(on.clicks, off.clicks);
    EXPECT_EQ(on.timer, off.timer);
    EXPECT_EQ(on.mult, off.mult);
    EXPECT_EQ(on.madness, off.madness);
    EXPECT_EQ(on.list, off.list);
    EXPECT_EQ(on.kinds, off.kinds);
    EXPECT_EQ(on.next_random, off.next_random);
}

// SWAG strobes the clear colour through yellow, white and black: off, a new one each frame; on,
// the same colours one cross-fade after another, each taking a third of a second.
TEST(ReducedFlashing, SwagStrobeBecomesACrossFadeOfTheSameColours) {
    for (const bool on : {false, true}) {
        Rig r(on);
        r.frenzy_frame();
        start_swag(r.g());
        int steepest = 0;
        std::vector<Colour> seen;
        Colour last = r.scene().clear_colour;
        for (int f = 0; f < 120; ++f) {
            r.scene().one<oYOLO>().t = 7;
            r.frenzy_frame();
            const Colour c = r.scene().clear_colour;
            steepest = std::max(steepest, channel_step(last, c));
            for (const Colour swag : kSwagColours)
                if (c == swag && std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
            last = c;
        }
        EXPECT_GE(seen.size(), 2u) << "mode " << on;  // still SWAG's colours
        if (on) {
            EXPECT_LE(steepest, 255 / 20 + 1);
        } else {
            EXPECT_GE(steepest, 200);
        }
    }
}

// ANONYMOUS opens behind a white flash: off, full white at once; on, it comes up over a quarter
// second, then holds and fades as before.
TEST(ReducedFlashing, WhiteFlashComesUpInsteadOfCuttingIn) {
    for (const bool on : {false, true}) {
        Rig r(on);
        r.frenzy_frame();
        start_anon(r.g());
        std::vector<double> drawn;
        for (int f = 0; f < 80; ++f) {
            r.hp.gfx.clear();
            r.frenzy_frame();
            drawn.push_back(white_flash(r.hp.gfx));
        }
        if (on) {
            EXPECT_LT(drawn[0], 0.1);
            EXPECT_NEAR(drawn[14], 1.0, 1e-9);
            for (std::size_t i = 1; i < 15; ++i) EXPECT_LE(drawn[i] - drawn[i - 1], 1.0 / 15 + 1e-9) << i;
        } else {
            EXPECT_EQ(drawn[0], 1.0);
        }
        EXPECT_GT(drawn[50], 0.9) << "mode " << on;  // the flash still holds, on or off
        EXPECT_LT(drawn[79], drawn[50]) << "mode " << on;
    }
}

// Relative luminance of an sRGB colour.
double luminance(Colour c) {
    const auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(colour_r(c)) + 0.7152 * lin(colour_g(c)) + 0.0722 * lin(colour_b(c));
}

// Flashes in a run of luminances: pairs of swings of 0.1 or more, each the other way.
int flashes(const std::vector<double>& l) {
    int swings = 0, way = 0;
    double lo = l.empty() ? 0 : l.front(), hi = lo;  // the range since the last swing
    for (const double v : l) {
        lo = std::min(lo, v), hi = std::max(hi, v);
        const int now = way <= 0 && v - lo >= 0.1 ? 1 : way >= 0 && hi - v >= 0.1 ? -1 : 0;
        if (now != 0) ++swings, way = now, lo = hi = v;
    }
    return swings / 2;
}

// A multiplier's caption and a tap's pop-up pulse between white and their colour about ten
// times a second; with the mode on their colours keep cycling, but slowly. The score counter's
// colour turns at the same slower pace (over digits that change, its turning added flashes).
TEST(ReducedFlashing, CaptionAndPopUpColoursPulseAtMostThreeTimesASecond) {
    for (const bool on : {false, true}) {
        Rig r(on);
        r.frenzy_frame();
        ZOQ_mult(r.g(), "TEST", 10, 2);
        r.scene().make<oScore>(300, 500);
        std::vector<double> caption, popup;
        std::vector<Colour> colours, counter;
        for (int f = 0; f < 60; ++f) {
            r.hp.gfx.clear();
            r.frenzy_frame();
            for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::text)) {
                if (c->text == "TEST X2") caption.push_back(luminance(c->tint)), colours.push_back(c->tint);
                if (c->text.starts_with("+")) popup.push_back(luminance(c->tint));
                if (c->sprite == "ZOQsharefont") counter.push_back(c->tint);
            }
        }
        ASSERT_EQ(caption.size(), 60u);
        ASSERT_EQ(popup.size(), 60u);
        ASSERT_EQ(counter.size(), 60u);
        int counter_step = 0;  // the counter colour's largest change from one frame to the next
        for (std::size_t f = 1; f < counter.size(); ++f)
            counter_step = std::max(counter_step, channel_step(counter[f - 1], counter[f]));
        if (on) {
            EXPECT_LE(counter_step, 6);
        } else {
            EXPECT_GE(counter_step, 12);
        }
        if (on) {
            EXPECT_LE(flashes(caption), 3);
            EXPECT_LE(flashes(popup), 3);
            std::sort(colours.begin(), colours.end());
            EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 30);  // still cycling
        } else {
            EXPECT_GE(flashes(caption), 8);
            EXPECT_GE(flashes(popup), 8);
        }
    }
}

// Reduce Motion: with the mode on a pop-up, a caption, a multiplier's caption, FOUNTAIN PEW's can
// and the drawn camera still move and spin, but each at its pace of the mode off. Lifetimes stay,
// so the same things show at the same moments.
TEST(ReducedFlashing, MotionIsCalmedNotRemoved) {
    struct Motion {
        double popup = 0, caption = 0, mult = 0, can = 0;  // the fastest step of a frame
        double shake = 0, tilt = 0;                        // of the view the frame is drawn through
    };
    auto watch = [](bool on) {
        Rig r(on);
        r.frenzy_frame();
        oScore& popup = r.scene().make<oScore>(300, 500);
        oText& caption = ZOQ_text(r.g(), "TEST", 600, 1000, 2, 2, 0, 0, 5, 0);
        oMultiplier& mult = ZOQ_mult(r.g(), "TEST", 10, 2);
        oMTN& can = r.scene().make<oMTN>(0, 0);
        r.frenzy_frame();  // the caption takes its start point
        Motion m;
        for (int f = 0; f < 90; ++f) {
            const double px = popup.x, py = popup.y, cx = caption.x, cy = caption.y, mx = mult.x, my = mult.y,
                         a = can.a;
            const View v = r.hp.gfx.view();
            r.frenzy_frame();
            const View& now = r.hp.gfx.view();
            m.popup = std::max(m.popup, std::hypot(popup.x - px, popup.y - py));
            m.caption = std::max(m.caption, std::hypot(caption.x - cx, caption.y - cy));
            m.mult = std::max(m.mult, std::hypot(mult.x - mx, mult.y - my));
            m.can = std::max(m.can, std::abs(can.a - a));
            m.shake = std::max(m.shake, std::hypot(now.x - v.x, now.y - v.y));
            m.tilt = std::max(m.tilt, std::abs(now.angle - v.angle));
        }
        return m;
    };
    const Motion off = watch(false), on = watch(true);
    const double pace = kFlashSafeMotionPace, camera = kFlashSafeCameraPace;
    const struct {
        const char* what;
        double off, on, pace;
    } cases[] = {
        {"pop-up", off.popup, on.popup, pace},         {"caption", off.caption, on.caption, pace},
        {"multiplier", off.mult, on.mult, pace},       {"can", off.can, on.can, pace},
        {"camera shake", off.shake, on.shake, camera}, {"camera tilt", off.tilt, on.tilt, camera},
    };
    for (const auto& c : cases) {
        EXPECT_GT(c.off, 0.5) << c.what;
        EXPECT_GT(c.on, 0) << c.what << " still moves";
        EXPECT_LE(c.on, c.off * (c.pace + 0.1)) << c.what << " is calmed";
    }
}

// Under the calm camera BEARDIE is drawn where the game's shaken view puts it, so a tap on it where
// it is seen pops it, and a tap just beside it does not.
TEST(ReducedFlashing, BeardieIsHitWhereItIsDrawn) {
    Rig r(true);
    r.scene().one<oCamera>().madness = 4;
    for (int f = 0; f < 60; ++f) r.frenzy_frame();  // the camera shakes and tilts at full madness
    start_beardie(r.g());
    const Game& g = r.g();
    const Sprite& spr = g.assets.sprite("sBeard");
    const double half = std::hypot(spr.w, spr.h) * 2 * g.s;  // half its box's diagonal at 4 s
    // Where it shows on the screen this frame; `plain` tells whether a tap where the drawn view alone
    // would show it (its world point, not re-placed) would hit it.
    auto drawn = [&](bool& plain) {
        const DrawCommand* c = r.hp.gfx.last("sBeard");
        EXPECT_NE(c, nullptr);
        const oFronzoDog& d = r.scene().one<oFronzoDog>();
        const Point2 seen = world_to_view(g, r.hp.gfx.view(), d.x, d.y);
        const Point2 tap = view_to_world(g, play_view(r.g()), seen.x, seen.y);
        plain = d.hit(g, tap.x, tap.y);
        return world_to_view(g, r.hp.gfx.view(), c->x, c->y);
    };
    bool plain = true;
    Point2 at{};
    for (int f = 0; f < 170 && (f < 60 || plain); ++f) {  // fully in, and far from where the calm view has it
        r.hp.gfx.clear();
        r.frenzy_frame();
        at = drawn(plain);
    }
    ASSERT_FALSE(plain) << "the drawn view is calmer than the game's";
    r.press(0, at.x + (at.x < g.w / 2.0 ? 1 : -1) * (half + 20), at.y);  // towards the middle
    r.hp.gfx.clear();
    r.frenzy_frame();
    EXPECT_TRUE(r.scene().exists<oFronzoDog>()) << "a tap beside it misses";
    at = drawn(plain);
    r.press(0, at.x, at.y);
    r.frenzy_frame();
    EXPECT_FALSE(r.scene().exists<oFronzoDog>()) << "a tap where it is seen hits";
}

}  // namespace

// Motion persistence is on only through the frenzy and the camera's return to rest, then eases
// out; the idle game screen, a page opened over the frenzy and the mode off show frames as drawn.
TEST(ReducedFlashing, MotionPersistsOnlyThroughTheFrenzyAndItsReturn) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "mode on" : "mode off");
        Rig r(on);
        auto shown = [&] { return r.hp.gfx.shown_persistence(); };
        EXPECT_EQ(shown(), 1) << "the idle game screen";
        for (int f = 0; f < 120; ++f) r.frenzy_frame();
        const double held = on ? kFlashSafePersistence : 1;
        EXPECT_EQ(shown(), held) << "in frenzy";
        int f = 0;
        for (; r.zoq().ZOQ == 1 && f < 600; ++f) r.frame();
        ASSERT_EQ(r.zoq().ZOQ, 0) << "the frenzy ends by itself";
        r.frame();
        EXPECT_EQ(shown(), held) << "as the camera starts back to rest";
        // From there to crisp: never back up, through in-between shares, within two seconds.
        std::vector<double> shares;
        for (f = 0; f < 120 && shown() < 1; ++f) r.frame(), shares.push_back(shown());
        EXPECT_EQ(shown(), 1) << "crisp again at rest";
        EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
        if (on) {
            EXPECT_GT(std::count_if(shares.begin(), shares.end(), [&](double s) { return s > held && s < 1; }), 20)
                << "eased out over about half a second, not cut";
        }
        r.frames(60);
        EXPECT_EQ(shown(), 1) << "the idle game screen after the frenzy";
        // A page opened over a running frenzy is crisp once its ease-out is over.
        for (f = 0; f < 60; ++f) r.frenzy_frame();
        r.scene().one<oUI>().store = 1;
        for (f = 0; f < 60; ++f) r.frenzy_frame();
        EXPECT_EQ(shown(), 1) << "the shop over the frenzy";
    }
}
