// The shop frame and the meme page: the slide of header and rows over frames, the closing start,
// the back button, drag, fling and wheel scrolling with its clamp, and presses on the buy zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/metrics.h"
#include "economy/catalogue.h"
#include "frenzy/oCross.h"
#include "screen_rig.h"

namespace {

struct Shop : ::testing::Test {
    ScreenRig r;
    // The middle of row i's buy zone at the current scroll.
    Point2 buy_zone(int i) {
        const ShopMetrics m = r.shop();
        return {0.83 * r.g().w, m.row_top(i, r.ui().story) + 0.37 * m.p * m.sd};
    }
    void release() { r.hp.input.pointer[0].held = false; }
};

}  // namespace

TEST_F(Shop, OpeningSlidesHeaderThenRowsInAndCapsT) {
    const UiLayout L = r.layout();
    r.tap(r.g().w / 2.0 - L.wI * L.k / 2, L.row_y + 8);
    oUI& ui = r.ui();
    EXPECT_EQ(ui.store, 1);
    EXPECT_EQ(r.hp.desktop.analytics.sent().back().name, "Memes Shop");
    const struct {
        int frames;  // after the press
        double t;
    } cases[] = {{5, 1}, {10, 2}, {45, 9}, {80, 16}, {120, 16}};
    int at = 0;
    for (const auto& c : cases) {
        r.frames(c.frames - at);
        at = c.frames;
        EXPECT_NEAR(ui.t, c.t, 1e-9) << c.frames;
    }
    EXPECT_EQ(ui.shop.storewas, 1);
}

TEST_F(Shop, ClosingStartAndBackButton) {
    r.open_memes();
    oUI& ui = r.ui();
    const ShopMetrics m = r.shop();
    const struct {
        double story;
        double start;
    } cases[] = {{0, 2}, {70, 2}, {100, 3}, {300, 3}, {540, 4}};
    for (const auto& c : cases) {
        ui.story = c.story;
        EXPECT_EQ(ui.closing_start(r.g()), c.start) << c.story;
    }
    ui.story = 0;
    const int crosses = r.scene().count<oCross>();
    r.tap(50, r.g().h - m.B / 2);
    EXPECT_EQ(ui.store, 0);
    EXPECT_EQ(ui.t, 2);
    EXPECT_EQ(ui.shop.scroll, 0) << "no drag from the back button";
    EXPECT_EQ(r.scene().count<oCross>(), crosses + 1);
    r.frames(1);
    EXPECT_NEAR(ui.t, 1.8, 1e-9);
    r.frames(9);
    EXPECT_NEAR(ui.t, 0, 1e-9);
    r.frames(1);
    EXPECT_EQ(ui.t, 0);
    EXPECT_TRUE(ui.idle());
}

TEST_F(Shop, BackButtonIgnoredWhileTheHeaderComesIn) {
    const UiLayout L = r.layout();
    r.tap(r.g().w / 2.0 - L.wI * L.k / 2, L.row_y + 8);
    r.frames(3);
    r.tap(50, r.g().h - 10);
    EXPECT_EQ(r.ui().store, 1);
}

TEST_F(Shop, RowsScrolledOutAboveAreSkippedWhenClosing) {
    r.open_memes();
    oUI& ui = r.ui();
    ui.story = 2000;  // rows 0 to 6 lie above the list's top
    r.key(Key::Backspace);
    r.frame();
    EXPECT_EQ(ui.t, ui.closing_start(r.g()));
    for (int k = 0; k < 20 && ui.t > 1; ++k) {
        r.frame();
        EXPECT_TRUE(ui.t >= 7 || ui.t == 1) << "t " << ui.t;
    }
    EXPECT_EQ(ui.t, 1);
}

TEST_F(Shop, DragFollowsTheFingerAndAFlingTravels240Pixels) {
    r.open_memes();
    oUI& ui = r.ui();
    r.press(0, 300, 800);
    r.frame();
    for (int k = 1; k <= 10; ++k) {
        r.hp.input.pointer[0].y = 800 - 30 * k;
        r.frame();
    }
    EXPECT_DOUBLE_EQ(ui.story, 300);
    EXPECT_DOUBLE_EQ(ui.shop.sspd, -30);
    release();
    r.frames(20);
    EXPECT_DOUBLE_EQ(ui.story, 540);
    EXPECT_EQ(ui.shop.sspd, 0);
}

TEST_F(Shop, WheelNotchDragsAThirdOfARowAndStopsAFling) {
    r.open_memes();
    oUI& ui = r.ui();
    const ShopMetrics m = r.shop();
    const double notch = m.p * m.sl / 3;
    const struct {
        double from, notches, sspd, want;
    } cases[] = {
        {600, -1, 0, 600 + notch},  // toward the player: further down the list
        {600, 2, 0, 600 - 2 * notch},
        {600, 0.5, -30, 600 - notch / 2},  // a fling under way stops, as under a finger
        {100, 20, 0, 0},                   // clamped as a drag is
    };
    for (const auto& c : cases) {
        ui.story = c.from;
        ui.shop.sspd = c.sspd;
        r.hp.input.wheel = c.notches;
        r.frame();
        EXPECT_NEAR(ui.story, c.want, 1e-9) << c.from << " by " << c.notches;
        r.frame();
        EXPECT_NEAR(ui.story, c.want, 1e-9) << "no glide after a notch";
    }
    r.key(Key::Backspace);
    r.frame();
    const double closing = ui.story;
    r.hp.input.wheel = -1;
    r.frame();
    EXPECT_EQ(ui.story, closing) << "a closing page does not scroll";
}

TEST_F(Shop, ScrollIsClampedToTheListPlusTheBackButton) {
    r.open_memes();
    oUI& ui = r.ui();
    const ShopMetrics m = r.shop();
    const double top = 15 * m.p * m.sl - (r.g().h - (m.head + m.elem / 2) * m.sl) + m.B;
    const struct { double set, want; } cases[] = {{-50, 0}, {1000, 1000}, {top + 500, top}};
    for (const auto& c : cases) {
        ui.story = c.set;
        ui.shop.sspd = 0;
        r.frame();
        EXPECT_NEAR(ui.story, c.want, 1e-9) << c.set;
    }
}

TEST_F(Shop, OpensAtTheTopOfTheList) {
    oUI& ui = r.ui();
    ui.story = 700;
    const UiLayout L = r.layout();
    r.tap(r.g().w / 2.0 + L.wI * L.k / 2, L.row_y + 8);
    EXPECT_EQ(ui.store, 2);
    EXPECT_EQ(ui.story, 0);
    r.frames(80);
    EXPECT_NEAR(ui.t, 16, 1e-9) << "the skins page slides in the same frame";
}

TEST_F(Shop, BuyZoneBuysOrRefuses) {
    const struct {
        int meme;
        std::int64_t held;
        bool bought;
    } cases[] = {{0, 100, true},
                 {0, 99, false},
                 {1, 2000, true},
                 {1, 1999, false},
                 {kSecretMeme, 100000000, true},
                 {kSecretMeme, 99999999, false}};
    for (const auto& c : cases) {
        ScreenRig q;
        q.open_memes();
        oUI& ui = q.ui();
        ui.story = std::max(0.0, q.shop().row_top(c.meme, 0) - 500);
        q.frame();
        q.g().rizadozeza = c.held;
        q.hp.audio.clear_log();
        const ShopMetrics m = q.shop();
        const int crosses = q.scene().count<oCross>();
        q.tap(0.83 * q.g().w, m.row_top(c.meme, ui.story) + 0.37 * m.p * m.sd);
        EXPECT_EQ(q.g().meme[static_cast<std::size_t>(c.meme)], c.bought ? 1 : 0) << c.meme << " " << c.held;
        EXPECT_EQ(q.g().rizadozeza, c.bought ? 0 : c.held);
        EXPECT_EQ(q.scene().count<oCross>(), crosses + (c.bought ? 0 : 1));
        EXPECT_EQ(q.hp.audio.play_count("sndCash"), c.bought ? 1 : 0);
        const int quips =
            q.hp.audio.play_count("sndQuip1") + q.hp.audio.play_count("sndQuip2") + q.hp.audio.play_count("sndQuip3");
        EXPECT_EQ(quips, c.bought ? 0 : 1);
    }
}

TEST_F(Shop, PressesBesideTheBuyZoneBuyNothing) {
    r.open_memes();
    r.g().rizadozeza = 1000000;
    const ShopMetrics m = r.shop();
    const double y0 = m.row_top(0, 0), ps = m.p * m.sd, W = r.g().w;
    const Point2 misses[] = {{0.69 * W, y0 + 0.3 * ps},
                             {0.98 * W, y0 + 0.3 * ps},
                             {0.8 * W, y0 + 0.08 * ps},
                             {0.8 * W, y0 + 0.66 * ps},
                             {0.3 * W, y0 + 0.3 * ps}};
    for (const Point2& p : misses) {
        r.tap(p.x, p.y);
        release();
    }
    EXPECT_EQ(r.g().meme[0], 0);
    EXPECT_EQ(r.g().rizadozeza, 1000000);
    const Point2 hit = buy_zone(0);
    r.tap(hit.x, hit.y);
    EXPECT_EQ(r.g().meme[0], 1);
}

// Only the part of a row the player sees answers a press: not a row still off screen to the left,
// not a row lying under the header, but the button of a row halfway in, where it is drawn.
TEST(ShopVisibility, PressesBuyOnlyRowsWhereTheyAreSeen) {
    const struct {
        const char* name;
        int frames;    // after the press that opens the page
        int row;       // the row the press aims at
        bool shifted;  // aim at the button where the sliding row draws it (else where it ends up)
        bool under_header;
        bool bought;
    } cases[] = {
        {"where the share button sits, two frames in", 2, 1, false, false, false},
        {"on a row halfway in, where it will end up", 5, 0, false, false, false},
        {"on a row halfway in, on its drawn button", 5, 0, true, false, true},
        {"on a row scrolled under the header", 80, 1, false, true, false},
        {"on the same row below the header", 80, 1, false, false, true},
    };
    for (const auto& c : cases) {
        ScreenRig q;
        const UiLayout L = q.layout();
        q.g().rizadozeza = 1000000;
        q.tap(q.g().w / 2.0 - L.wI * L.k / 2, L.row_y + 5);
        q.frames(c.frames);
        oUI& ui = q.ui();
        const ShopMetrics m = q.shop();
        const double W = q.g().w, ps = m.p * m.sd, next_t = ui.t + q.g().t / 5;
        const double header = shop_header_bottom(m, next_t);
        if (c.under_header) ui.story = m.row_top(c.row, 0) + 0.37 * ps - (header - 20);
        const double hi = sim(std::clamp(next_t - c.row - 1, 0.0, 1.0));
        double x = 0.83 * W, y = m.row_top(c.row, ui.story) + 0.37 * ps;
        if (c.shifted) x += (hi - 1) * W;
        if (c.frames == 2) x = W / 2 + L.wI * L.k, y = L.upper_y;  // the share button
        ASSERT_GT(y, 0) << c.name;
        if (c.frames == 5) {
            ASSERT_TRUE(hi > 0.2 && hi < 0.8) << c.name << ": the row must be partly in, " << hi;
        }
        q.tap(x, y);
        const auto bought = q.g().meme[0] + q.g().meme[1];
        EXPECT_EQ(bought, c.bought ? 1 : 0) << c.name;
    }
}

// The shop metrics the other tests aim at, worked out here from the art sizes and the design's
// symbols: p = elem + 10, the score bar elem/2 on the meme page and 0.3 elem on the skins page,
// sd = W/540, sl = W / width of sStoreBG, the back button a third of the screen wide.
TEST(ShopMetrics, FromTheArtByTheDesignsSymbols) {
    ScreenRig r;
    Game& g = r.g();
    const double head = g.assets.sprite("sStoreHeader").h, elem = g.assets.sprite("sStoreBG").h;
    const double bg_w = g.assets.sprite("sStoreBG").w;
    const Sprite& back = g.assets.sprite("sBackButton");
    for (int page : {0, 1}) {
        const ShopMetrics m = shop_metrics(g, page);
        EXPECT_DOUBLE_EQ(m.head, head) << page;
        EXPECT_DOUBLE_EQ(m.elem, elem) << page;
        EXPECT_DOUBLE_EQ(m.space, 10) << page;
        EXPECT_DOUBLE_EQ(m.p, elem + 10) << page;
        EXPECT_DOUBLE_EQ(m.scorebar, page == 0 ? elem / 2 : 0.3 * elem) << page;
        EXPECT_DOUBLE_EQ(m.sd, 600.0 / 540) << page;
        EXPECT_DOUBLE_EQ(m.sl, 600 / bg_w) << page;
        EXPECT_DOUBLE_EQ(m.b, 200.0 / back.w) << page;
        EXPECT_DOUBLE_EQ(m.B, back.h * 200.0 / back.w) << page;
        const double scorebar = page == 0 ? elem / 2 : 0.3 * elem;
        EXPECT_NEAR(m.row_top(3, 40), (head + scorebar + 3 * (elem + 10)) * 600 / 540 - 40, 1e-9) << page;
    }
}
