// What the meme page and the button row draw: label colours by affordability, the rate line's
// three pieces, the secret row, the currency in the score bar, and the single toggle on iOS.
#include <gtest/gtest.h>

#include <cmath>

#include "core/formats.h"
#include "core/phone_rig.h"
#include "frenzy/oZOQ.h"
#include "screen_rig.h"

namespace {

// Each test sets game state directly, draws one frame and reads the recorded draw commands back by
// text or sprite name, so no pixels are compared. The meme page fixture opens the page once in its
// setup; after changing state, a test must redraw before it looks anything up. The toggle test
// builds its own rig for each platform instead.
constexpr Colour kGreen = 0x37FF00, kRed = 0xB5332F;

struct MemePage : ::testing::Test {
    ScreenRig r;
    void SetUp() override { r.open_memes(); }
    void redraw() {
        // Emptied first, so lookups and counts see just the frame drawn next.
        r.hp.gfx.clear();
        r.frame();
    }
    const DrawCommand* text(std::string_view exact) {
        for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::text))
            if (c->text == exact) return c;
        // Null means the text was not drawn, so callers assert on the result before reading its
        // fields.
        return nullptr;
    }
    std::vector<const DrawCommand*> texts(std::string_view exact) {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::text))
            if (c->text == exact) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(MemePage, LabelsAreGreenWhenAffordableAndRedWhenNot) {
    // The prices are 100 for row 0 and 2000 for row 1, so holding exactly the price already counts
    // as affordable, while 99 leaves both labels red.
    const struct {
        std::int64_t held;
        Colour row0, row1;
    } cases[] = {{99, kRed, kRed}, {100, kGreen, kRed}, {2000, kGreen, kGreen}};
    for (const auto& c : cases) {
        r.g().rizadozeza = c.held;
        redraw();
        const auto buys = texts("BUY");
        // Fatal, because the next lines index the first two labels, taken in drawing order as rows
        // 0 and 1.
        ASSERT_GE(buys.size(), 2u);
        EXPECT_EQ(buys[0]->tint, c.row0) << c.held;
        EXPECT_EQ(buys[1]->tint, c.row1) << c.held;
        const ShopMetrics m = r.shop();
        int in_bar = 0;
        // The same digits may appear elsewhere on the page, so a match counts only at the score
        // bar's vertical middle.
        for (const DrawCommand* t : texts(intdots(c.held)))
            in_bar += std::abs(t->y - (m.head + m.scorebar / 2) * m.sd) < 1e-9 ? 1 : 0;
        EXPECT_EQ(in_bar, 1) << "the currency in the score bar";
    }
    r.g().meme[0] = 2;
    redraw();
    ASSERT_NE(text("UPGRADE"), nullptr);
    ASSERT_NE(text("BEARDIE X2"), nullptr);
}

TEST_F(MemePage, RateLineInThreePiecesRightToLeft) {
    redraw();
    // Read together, the pieces say "0(+6)/MIN" for a meme not yet owned.
    const DrawCommand *tail = text(")/MIN"), *gain = text("+6"), *rate = text("0(");
    ASSERT_TRUE(tail && gain && rate);
    EXPECT_EQ(tail->tint, c_white);
    EXPECT_EQ(gain->tint, kGreen);
    EXPECT_EQ(rate->tint, c_white);
    const Font& font = *r.g().ZOQfont;
    EXPECT_NEAR(tail->x, 0.97 * r.g().w, 1e-9);
    // Each piece's anchor is the previous anchor minus that piece's scaled width, so the three
    // join without gap or overlap.
    EXPECT_NEAR(gain->x, tail->x - r.hp.gfx.text_width(font, ")/MIN") * tail->xscale, 1e-9);
    EXPECT_NEAR(rate->x, gain->x - r.hp.gfx.text_width(font, "+6") * gain->xscale, 1e-9);
    EXPECT_EQ(tail->halign, HAlign::right);
}

TEST_F(MemePage, SecretRowHidesItsFaceUntilOwned) {
    // Scrolls down far enough for row 14, the last, to be drawn.
    r.ui().story = 4000;
    redraw();
    EXPECT_EQ(r.hp.gfx.count("sTopSecret"), 1);
    EXPECT_EQ(r.hp.gfx.count("sAnon"), 0);
    EXPECT_EQ(r.hp.gfx.find_text("ANONYMOUS").size(), 0u);
    ASSERT_NE(text("100M"), nullptr) << "its price still shows";
    r.g().meme[14] = 1;
    redraw();
    EXPECT_EQ(r.hp.gfx.count("sTopSecret"), 0);
    EXPECT_EQ(r.hp.gfx.count("sAnon"), 1);
    ASSERT_NE(text("ANONYMOUS X1"), nullptr);
}

TEST(Toggles, OneOnIosTwoElsewhere) {
    for (bool ios : {false, true}) {
        PhoneRig r(ios ? OsKind::ios : OsKind::desktop);
        r.hp.gfx.clear();
        r.frame();
        int sound = 0, haptic = 0;
        for (const DrawCommand* c : r.hp.gfx.find("sIcon")) {
            sound += c->frame == 6 ? 1 : 0;
            haptic += c->frame == 8 ? 1 : 0;
        }
        EXPECT_EQ(sound, 1) << ios;
        EXPECT_EQ(haptic, ios ? 0 : 1) << ios;
        // A press where the haptic toggle sits: haptics off, or on iOS the start of frenzy mode.
        const UiLayout L = ui_layout(r.g());
        // 300 is the middle of the 600-wide screen.
        r.tap(300 + L.wI * L.k, L.toggle_y);
        EXPECT_EQ(r.g().haptic, ios ? 1 : 0) << ios;
        EXPECT_EQ(r.zoq().ZOQ, ios ? 1 : 0) << ios;
    }
}
