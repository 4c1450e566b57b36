// The main screen's button row: the hit triangles, what each button does, the inactive row while a
// page shows, the toggles, the Back key and the info page's tap rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/oCharacter.h"
#include "frenzy/oCross.h"
#include "frenzy/oScore.h"
#include "frenzy/oZOQ.h"
#include "screen_rig.h"
#include "screens/oInfoText.h"

namespace {

// Inside an equilateral triangle of circumradius l: below its apex sides and above its base,
// measured along the direction it points.
bool reference_inside(double px, double py, double x, double y, double l, int dir) {
    // `v` runs along the pointing direction from the centre: -l at the apex, 0.5 l at the base.
    // The half width at depth `v` is (v + l) / sqrt(3), so at the base it is 1.5 l / 1.732 = 0.866
    // l. Beyond the apex v + l is negative and no `u` passes.
    const double u = std::abs(px - x), v = (py - y) * dir;
    return v <= 0.5 * l && u * std::sqrt(3.0) <= v + l;
}

}  // namespace

TEST(PointInButton, GridAroundEachTriangle) {
    for (int dir : {1, -1}) {
        // The grid reaches 20 past the radius on every side. Its 2.5 step lands exactly on the
        // apex (v = -80) and on the base line (v = 40), so both edges must count as inside in
        // point_in_triangle too.
        const double x = 200, y = 300, l = 80;
        int inside = 0;
        for (double px = x - 100; px <= x + 100; px += 2.5)
            for (double py = y - 100; py <= y + 100; py += 2.5) {
                const bool want = reference_inside(px, py, x, y, l, dir);
                EXPECT_EQ(point_in_triangle(px, py, x, y, l, dir), want) << px << "," << py << " dir " << dir;
                inside += want;
            }
        // Guards against a reference that rejects everything, which would let the comparison pass
        // on nothing. The triangle's area is about 8314, or some 1330 grid points at 6.25 each.
        EXPECT_GT(inside, 100);
    }
}

TEST(PointInButton, NearTheEdges) {
    // The corner rows check the slanted side: at y + 29.9 the half width is 89.9 / 1.732 = 51.9,
    // so an offset of 51.46 is inside and 52.46 is outside.
    const double x = 100, y = 100, l = 60, e = 0.01;
    const struct {
        double px, py;
        bool up, down;  // inside the up-pointing and the down-pointing triangle
    } cases[] = {
        {x, y, true, true},
        {x, y - l + e, true, false},
        {x, y - l - e, false, false},  // up apex
        {x, y + l - e, false, true},
        {x, y + l + e, false, false},  // down apex
        {x, y + 0.5 * l - e, true, true},
        {x, y + 0.5 * l + e, false, true},                      // up base
        {x + 0.866 * l - 0.5, y + 0.5 * l - 0.1, true, false},  // up base corner
        {x + 0.866 * l + 0.5, y + 0.5 * l - 0.1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(point_in_triangle(c.px, c.py, x, y, l, 1), c.up) << c.px << "," << c.py;
        EXPECT_EQ(point_in_triangle(c.px, c.py, x, y, l, -1), c.down) << c.px << "," << c.py;
    }
}

TEST(Buttons, EachButtonDoesItsActionWithOneCross) {
    enum What { meme_shop, skins_shop, info, leaderboard, share, sound, haptic, start };
    const struct {
        What what;
        double dx_wk, y_from;  // x as W/2 + dx_wk * wI * k; y: 0 main row, 1 upper row, 2 toggles
    } cases[] = {
        {meme_shop, -0.5, 0}, {skins_shop, 0.5, 0}, {leaderboard, -1, 1}, {info, 0, 1},
        {share, 1, 1},        {sound, -1, 2},       {haptic, 1, 2},
    };
    // A fresh rig for each button, since an opened page or a switched toggle would carry over into
    // the next case.
    for (const auto& c : cases) {
        ScreenRig r;
        const UiLayout L = r.layout();
        // Indexed by `y_from`. The two rows' anchors are only 56k apart while the triangles have a
        // radius of 110k, so the taps lean away from the neighbouring row: 8 down in the main row,
        // 12 up in the upper one.
        const double ys[3] = {L.row_y + 8, L.upper_y - 12, L.toggle_y};
        const int crosses = r.scene().count<oCross>();
        r.tap(r.g().w / 2.0 + c.dx_wk * L.wI * L.k, ys[static_cast<int>(c.y_from)]);
        oUI& ui = r.ui();
        EXPECT_EQ(ui.store, c.what == meme_shop ? 1 : c.what == skins_shop ? 2 : 0) << c.what;
        EXPECT_EQ(ui.infop, c.what == info) << c.what;
        EXPECT_EQ(ui.sharep, c.what == share) << c.what;
        EXPECT_EQ(ui.share_page.shareflash > 0.9, c.what == share) << c.what;
        EXPECT_EQ(r.hp.desktop.leaderboard.signed_in(), c.what == leaderboard) << c.what;
        EXPECT_EQ(r.g().sound, c.what == sound ? 0 : 1) << c.what;
        EXPECT_EQ(r.g().haptic, c.what == haptic ? 0 : 1) << c.what;
        // A press that no button takes starts frenzy, so a button has to use up its own press.
        EXPECT_EQ(r.zoq().ZOQ, 0) << c.what << " is no start tap";
        EXPECT_EQ(r.scene().count<oCross>(), crosses + 1) << c.what;
    }
}

TEST(Buttons, APressOutsideEveryTriangleStartsFrenzy) {
    ScreenRig r;
    // `r` only supplies the layout. Each press goes to its own rig `q`, because the first one
    // already leaves the main screen for frenzy.
    const UiLayout L = r.layout();
    for (double x : {20.0, 300.0, 580.0}) {
        ScreenRig q;
        // An up-pointing triangle of the main row has its base at H - 67k + 55k = H - 12k, and a
        // down-pointing one of the upper row its tip at H - 123k + 110k = H - 13k, so a tap at H -
        // 5k lies below both.
        q.tap(x, q.g().h - 5 * L.k);
        EXPECT_EQ(q.zoq().ZOQ, 1) << x;
        EXPECT_EQ(q.scene().count<oScore>(), 1);
        EXPECT_EQ(q.scene().count<oCross>(), 1);
    }
}

TEST(Buttons, SoundToggleMutesAtOnceAndSaves) {
    ScreenRig r;
    const UiLayout L = r.layout();
    r.tap(r.g().w / 2.0 - L.wI * L.k, L.toggle_y);
    EXPECT_EQ(r.hp.audio.master_gain(), 0);
    EXPECT_GT(r.ui().si1, 0);
    // A second game on the same data directory reads the setting back while the first is still
    // running, so the value can only come from a save made at the press, not from one made on
    // exit.
    GameRig again(r.dir);
    again.start();
    EXPECT_EQ(again.g().sound, 0) << "saved at once";
    // 5 pi is about 15.7, so 16 is the first whole number of frames past the animation's end.
    r.frames(16);
    EXPECT_EQ(r.ui().si1, 0) << "the press animation is over after 5 pi frame steps";
}

TEST(Buttons, ShareButtonOpensItsPageAndTheRowWaitsUntilItCloses) {
    ScreenRig r;
    const UiLayout L = r.layout();
    r.tap(r.g().w / 2.0 + L.wI * L.k, L.upper_y - 12);
    EXPECT_EQ(r.hp.audio.play_count("sndPhotoShot"), 1);
    EXPECT_EQ(r.hp.desktop.analytics.sent().back().name, "Share Page");
    // Opening takes time: the press sets the page's target, and `share` then climbs to 1 over the
    // following frames.
    r.frames(30);
    EXPECT_EQ(r.ui().share, 1);
    // This very tap is repeated after the page has closed, so the only difference between being
    // ignored and opening the shop is the page.
    r.tap(r.g().w / 2.0 - L.wI * L.k / 2, L.row_y + 8);
    EXPECT_EQ(r.ui().store, 0) << "the meme shop button waits under the page";
    r.key(Key::Backspace);
    r.frames(30);
    EXPECT_TRUE(r.ui().idle());
    r.tap(r.g().w / 2.0 - L.wI * L.k / 2, L.row_y + 8);
    EXPECT_EQ(r.ui().store, 1) << "and answers once it has closed";
}

TEST(Buttons, InactiveWhileAPageShows) {
    ScreenRig r;
    const UiLayout L = r.layout();
    // A page halfway through closing: `sharep` is already 0 but `share` has not yet run down. The
    // row must look at both, or a press would reach a button through the fading page.
    r.ui().share = 0.5;
    r.ui().sharep = 0;
    r.tap(r.g().w / 2.0 - L.wI * L.k / 2, L.row_y + 8);
    EXPECT_EQ(r.ui().store, 0);
    EXPECT_EQ(r.zoq().ZOQ, 0) << "no start tap under a page";
}

TEST(Buttons, BackClosesEveryPage) {
    const struct {
        const char* name;
        int store, infop, sharep;
    } cases[] = {{"memes", 1, 0, 0}, {"skins", 2, 0, 0}, {"info", 0, 1, 0}, {"share", 0, 0, 1}};
    for (const auto& c : cases) {
        ScreenRig r;
        oUI& ui = r.ui();
        // The pages are opened by setting their state directly, so this test does not depend on
        // the buttons' places.
        ui.store = c.store, ui.infop = c.infop, ui.sharep = c.sharep;
        r.frames(30);
        r.key(Key::Backspace);
        r.frame();
        EXPECT_EQ(ui.store, 0) << c.name;
        EXPECT_EQ(ui.infop, 0) << c.name;
        EXPECT_EQ(ui.sharep, 0) << c.name;
        // Only the shops run on the clock `t`. Back has to put it at the start of their closing
        // stretch, wherever the opening had got to.
        if (c.store) {
            EXPECT_DOUBLE_EQ(ui.t, ui.closing_start(r.g())) << c.name;
        }
        EXPECT_EQ(r.hp.desktop.analytics.sent().back().name, "Main Screen") << c.name;
        // Backspace can also end the app, so the press that closes a page must not be taken for
        // that as well.
        EXPECT_FALSE(r.ended()) << c.name << ": a page was showing";
        r.frames(90);
        EXPECT_TRUE(ui.idle()) << c.name;
    }
}

TEST(InfoPage, IgnoresPressesUntilFullyOpen) {
    ScreenRig r;
    oUI& ui = r.ui();
    ui.infop = 1;
    int frames = 0;
    // Each tap also runs a frame, so the page keeps opening while it is pressed. The cap of 40
    // ends the loop should `info` never reach 1.
    while (ui.info < 1 && frames < 40) {
        r.tap(300, 300);
        ++frames;
        // `info` is read again after the tap: in the frame that brings it to 1 the press already
        // counts and closes the page, so `infop` may be 0 there.
        if (ui.info < 1) {
            EXPECT_EQ(ui.infop, 1) << "frame " << frames << " info " << ui.info;
        }
    }
    EXPECT_NEAR(frames, 21, 2);
    EXPECT_EQ(ui.infop, 0) << "the press of the frame it is fully open closes it";
    EXPECT_EQ(r.g().insta, 0);
    EXPECT_EQ(r.scene().count<oCross>(), 0) << "a press in the top closes without a cross";
    EXPECT_EQ(r.zoq().ZOQ, 0);
}

TEST(InfoPage, LowerPressCountsInstaAndOpensTheSocialPage) {
    ScreenRig r;
    r.ui().infop = 1;
    r.frames(30);
    r.tap(300, 0.9 * r.g().h);
    EXPECT_EQ(r.g().insta, 1);
    EXPECT_EQ(r.ui().infop, 0);
    ASSERT_EQ(r.hp.desktop.url.opened().size(), 1u);
    EXPECT_EQ(r.scene().count<oCross>(), 1);
    const auto& sent = r.hp.desktop.analytics.sent();
    // The press logs one more record after the Insta event, hence the last but one. Its action
    // carries the new value of the `insta` counter as text.
    EXPECT_EQ(sent[sent.size() - 2].name, "Insta");
    EXPECT_EQ(sent[sent.size() - 2].action, "1");
    r.frames(30);
    EXPECT_EQ(r.ui().info, 0);
    EXPECT_EQ(r.scene().count<oInfoText>(), 0) << "captions vanish with the page";
}

// The button row the other tests aim at, worked out here from the art sizes and the design's
// formulas: k = min(W / 3wI, (H/2 - 256c) / 2hI) with c the character's image scale; the main row
// at H - 67k, the upper row at H - 123k, the toggles at H - (67 + hI)k, triangles of radius 110k.
TEST(ButtonRow, SizesAndRowsFromTheArt) {
    ScreenRig r;
    Game& g = r.g();
    const Sprite& icon = g.assets.sprite("sIcon");
    const double wI = icon.w, hI = icon.h;
    // h * 2 / pi is the diameter of a circle whose half circumference is h. Scaling that by the
    // character's own scale over the width of sEyeHDRI gives `c`.
    const double c = g.assets.sprite("sEyeball").h * 2 / std::numbers::pi * r.scene().one<oCharacter>().scale /
                     g.assets.sprite("sEyeHDRI").w * 256 / 350;
    // The first bound lets three icons fill the width, the second fits two icon heights between
    // the character and the bottom edge. The literals hold for the rig's 600 x 1000 screen. With k
    // = 1 the rows would stand at 933 and 877.
    const double k = std::min(600 / (3 * wI), (500 - 256 * c) / (2 * hI));
    const UiLayout L = r.layout();
    EXPECT_DOUBLE_EQ(L.wI, wI);
    EXPECT_DOUBLE_EQ(L.hI, hI);
    EXPECT_DOUBLE_EQ(L.k, k);
    EXPECT_DOUBLE_EQ(L.row_y, 1000 - 67 * k);
    EXPECT_DOUBLE_EQ(L.upper_y, 1000 - 123 * k);
    EXPECT_DOUBLE_EQ(L.toggle_y, 1000 - (67 + hI) * k);
    EXPECT_DOUBLE_EQ(L.l, 110 * k);
}
