// The skins page: status labels as the conditions and the selection change (UNLOCK in the very
// frame the conditions are met), presses on the status zones (select, or refuse with a quip, a
// tick and a cross; none under the header), the band that decides which previews and accessories are drawn, the
// condition bars' fills, and the header's income texts and floating captions. Then the skin in
// use, chosen here or named by a save (also one out of range or never unlocked), worn alike by
// everything that shows it, before and after a reload.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/oSound.h"
#include "character/character_draw.h"
#include "character/expressions.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "character/oRizadozeza.h"
#include "economy/save.h"
#include "economy/skins.h"
#include "fizzaro_settings.h"
#include "frenzy/oCross.h"
#include "frenzy/oZOQ.h"
#include "screen_rig.h"
#include "screens/oInfoText.h"

namespace {

// Everything that shows the skin in use agrees on skin s: the record, the character's look (or the
// flat triangle), the calm clear colour and track, the voice lines and the save.
void expect_worn(GameRig& rig, int s, const std::string& when) {
    const SkinRow& row = kSkinRows[static_cast<std::size_t>(s)];
    Game& g = rig.g();
    Scene& sc = rig.scene();
    EXPECT_EQ(g.skin, s) << when;
    EXPECT_EQ(sc.one<oRizadozeza>().draw_mode, row.has_look ? 0 : 1) << when;
    if (row.has_look) {
        const oCharacter& c = sc.one<oCharacter>();
        EXPECT_EQ(c.skin, s) << when;
        EXPECT_EQ(c.texture, row.look.texture) << when;
        EXPECT_EQ(c.pupil_texture, row.look.pupil_texture) << when;
        EXPECT_EQ(c.stuff, row.look.stuff) << when;
        EXPECT_EQ(c.eyecol, row.look.eyecol) << when;
    }
    EXPECT_EQ(sc.clear_colour, row.clear) << when;
    EXPECT_EQ(sc.one<oSound>().music_snd, &g.assets.sound(row.calm)) << when;
    rig.hp.audio.clear_log();
    tell_phrase(g);
    int spoken = 0;
    for (const VoiceLine& line : row.voice()) spoken += rig.hp.audio.play_count(line.sound);
    EXPECT_EQ(spoken, row.lines > 0 ? 1 : 0) << when << ": one of the skin's own lines";
    ASSERT_TRUE(save(g)) << when;
    const auto text = decrypt(rig.hp.files, kSaveFile, settings::save_key);
    ASSERT_TRUE(text) << when;
    EXPECT_EQ(load_key(*parse_save(*text), "skin"), s) << when;
}

constexpr Colour kSelected = 0x00DDFF, kSelect = 0x37FF00, kLocked = 0xDDDDDD, kMet = 0xA1FF87;

struct SkinsPageTest : ::testing::Test {
    ScreenRig r;
    void SetUp() override { open_skins(); }
    void open_skins() {
        const UiLayout L = r.layout();
        r.tap(r.g().w / 2.0 + L.wI * L.k / 2, L.row_y + 5);
        r.frames(80);
        // A fatal failure inside this helper only returns from the helper, but since SetUp is what
        // calls it, the framework then skips the test body.
        ASSERT_EQ(r.ui().store, 2);
    }
    // Page 1 has a lower score bar than page 0 (0.3 elem against elem / 2), so taking the metrics
    // of the wrong page would shift every row.
    ShopMetrics skins_metrics() { return shop_metrics(r.g(), 1); }
    // Uses the scroll of this moment; a value kept across a change of story or a drag is stale.
    double row_top(int i) { return skins_metrics().row_top(i, r.ui().story); }
    // The middle of row i's status zone at the current scroll.
    Point2 status_zone(int i) {
        const ShopMetrics m = skins_metrics();
        return {0.83 * r.g().w, row_top(i) + 0.25 * m.p * m.sd};
    }
    void redraw() {
        r.hp.gfx.clear();
        r.frame();
    }
    // The status label drawn on row i in the last frame.
    const DrawCommand* status(int i) {
        // A label is known by its place alone: 0.84 W across and 0.23 of a row below the row's
        // top. The scroll must therefore be the one the last frame was drawn with, or the lookup
        // finds nothing.
        const ShopMetrics m = skins_metrics();
        for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::text))
            if (std::abs(c->y - (row_top(i) + 0.23 * m.p * m.sd)) < 1e-6 && std::abs(c->x - 0.84 * r.g().w) < 1e-6)
                return c;
        return nullptr;
    }
    std::string label(int i) {
        const DrawCommand* c = status(i);
        return c ? c->text : "(none)";
    }
    const DrawCommand* text(std::string_view exact) {
        for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::text))
            if (c->text == exact) return c;
        return nullptr;
    }
    oChrSkin& preview(int i) { return *r.ui().skins_page.skinc[static_cast<std::size_t>(i)]; }
    void press_status(int i) {
        const Point2 p = status_zone(i);
        // Emptying the log before the tap leaves only the frame that handled the press, so a
        // following label() tells what was drawn in that same frame.
        r.hp.gfx.clear();
        r.tap(p.x, p.y);
    }
};

}  // namespace

TEST_F(SkinsPageTest, ANewGameReadsSelectedOnRow0AndSelectOnRow8) {
    r.ui().story = 1e9;  // the list's end: row 8 on screen
    r.frame();
    redraw();
    EXPECT_EQ(label(8), "SELECT");
    EXPECT_EQ(status(8)->tint, kSelect);
    EXPECT_EQ(label(7), "LOCKED");
    EXPECT_EQ(status(7)->tint, kLocked);
    r.ui().story = 0;
    r.frame();
    redraw();
    EXPECT_EQ(label(0), "SELECTED");
    EXPECT_EQ(status(0)->tint, kSelected);
}

TEST_F(SkinsPageTest, UnlockShowsInTheFrameTheConditionsAreMetAndAPressSelects) {
    Game& g = r.g();
    g.totalclicks = 30000;
    for (int j = 0; j < 4; ++j) g.meme[static_cast<std::size_t>(j)] = 1;
    redraw();
    EXPECT_EQ(label(2), "LOCKED");
    g.meme[4] = 1;  // the fifth different meme
    redraw();
    EXPECT_EQ(label(2), "UNLOCK");
    EXPECT_EQ(status(2)->tint, make_colour_hsv(2 * r.zoq().hue, 255, 255));

    const auto events = r.hp.desktop.analytics.sent().size();
    const int crosses = r.scene().count<oCross>();
    r.hp.audio.clear_log();
    press_status(2);
    EXPECT_EQ(r.g().skin, 2);
    EXPECT_EQ(g.skinu[2], 1);
    EXPECT_EQ(r.hp.desktop.analytics.sent().size(), events + 1);
    EXPECT_EQ(label(2), "SELECTED") << "the label follows the press in the same frame";
    EXPECT_EQ(r.hp.audio.play_count("sndRifleShoot"), 1);
    EXPECT_EQ(r.hp.audio.play_count("sndTip"), 2) << "the page's tick and the cross's own";
    EXPECT_EQ(r.hp.audio.play_count("sndQuip1") + r.hp.audio.play_count("sndQuip2") + r.hp.audio.play_count("sndQuip3"),
              0);
    EXPECT_EQ(r.scene().count<oCross>(), crosses + 1);
    redraw();
    EXPECT_EQ(label(0), "SELECT");
    EXPECT_EQ(r.scene().one<oCharacter>().texture, 7) << "the character wears the new look";
}

TEST_F(SkinsPageTest, PressesOnTheSelectedOrALockedSkinAreRefused) {
    r.frame();
    for (int i : {0, 1}) {  // selected, locked
        const int crosses = r.scene().count<oCross>();
        const auto events = r.hp.desktop.analytics.sent().size();
        r.hp.audio.clear_log();
        press_status(i);
        EXPECT_EQ(r.g().skin, 0) << i;
        EXPECT_EQ(
            r.hp.audio.play_count("sndQuip1") + r.hp.audio.play_count("sndQuip2") + r.hp.audio.play_count("sndQuip3"),
            1)
            << i;
        EXPECT_EQ(r.hp.audio.play_count("sndTip"), 2) << i;
        EXPECT_EQ(r.hp.audio.play_count("sndRifleShoot"), 0) << i;
        EXPECT_EQ(r.scene().count<oCross>(), crosses + 1) << i;
        EXPECT_EQ(r.hp.desktop.analytics.sent().size(), events) << i;
    }
}

TEST_F(SkinsPageTest, ARowUnderTheHeaderLeavesThePressToTheHeader) {
    const ShopMetrics m = skins_metrics();
    r.ui().story = 2 * m.p * m.sd;  // rows 0 and 1 under the header
    r.g().totaltime = 600;
    r.g().shared = 1;
    r.frame();
    ASSERT_LT(status_zone(1).y, (m.head + m.scorebar) * m.sd);
    ASSERT_GT(status_zone(1).y, 0);
    r.hp.audio.clear_log();
    press_status(1);
    EXPECT_EQ(r.g().skin, 0);
    EXPECT_EQ(r.hp.audio.play_count("sndTip"), 0);
    r.ui().story = 0;
    r.frame();
    press_status(1);
    EXPECT_EQ(r.g().skin, 1) << "the same row answers once it is in view";
}

TEST_F(SkinsPageTest, PreviewsOutsideTheBandAreNotDrawnNorTheirAccessories) {
    const ShopMetrics m = skins_metrics();
    const double top = (m.head + m.scorebar - m.elem / 2) * m.sd, bottom = r.g().h + m.elem / 2 * m.sd;
    // Scrolled so that preview 1's centre sits just above the band, then just inside it.
    const double y1 = (m.head + m.scorebar + m.p * (1 + 0.6)) * m.sd;
    for (const double past : {1.0, -1.0}) {
        r.ui().story = y1 - top + past;
        r.frame();
        redraw();
        int plates = 0, stuff = 0;
        bool preview1 = false, stuff1 = false;
        for (const DrawCommand* c : r.hp.gfx.find("sCharacterBack")) {
            if (!c->overlay) continue;  // the main character's own
            ++plates;
            EXPECT_GT(c->y, top);
            EXPECT_LT(c->y, bottom);
            preview1 |= std::abs(c->y - preview(1).y) < 1e-6;
        }
        for (const DrawCommand* c : r.hp.gfx.find("sRizadozezaStuff")) {
            if (!c->overlay) continue;
            ++stuff;
            stuff1 |= c->frame == preview(1).stuff && std::abs(c->y - preview(1).y) < 1e-6;
        }
        EXPECT_EQ(preview1, past < 0) << past;
        EXPECT_EQ(stuff1, past < 0) << "an accessory goes with its preview";
        int expected = 0, with_stuff = 0;
        for (int i = 0; i < kLookSkins; ++i) {
            const bool in = preview(i).y > top && preview(i).y < bottom;
            expected += in;
            with_stuff += in && preview(i).stuff > -1;
        }
        EXPECT_EQ(plates, expected) << "each preview in the band drawn once";
        EXPECT_EQ(stuff, with_stuff);
        // Accessories come after every preview.
        const auto& cs = r.hp.gfx.commands();
        std::size_t last_plate = 0, first_stuff = cs.size();
        for (std::size_t k = 0; k < cs.size(); ++k) {
            if (cs[k].sprite == "sCharacterBack" && cs[k].overlay) last_plate = k;
            if (cs[k].sprite == "sRizadozezaStuff" && cs[k].overlay) first_stuff = std::min(first_stuff, k);
        }
        if (stuff > 0) {
            EXPECT_LT(last_plate, first_stuff);
        }
    }
}

TEST_F(SkinsPageTest, ConditionBarsFillPartlyThenFullyInTheMetStyle) {
    r.g().totalclicks = 15000;  // half of CLICK 30K TIMES
    redraw();
    const ShopMetrics m = skins_metrics();
    const Sprite& bar = r.g().assets.sprite("sProgressBar");
    const double y = row_top(2) + 0.5 * m.p * m.sd;
    const DrawCommand* fill = nullptr;
    for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::sprite_part))
        if (c->sprite == "sProgressBar" && std::abs(c->y - y) < 1e-6) fill = c;
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->frame, 1);
    EXPECT_NEAR(fill->part_w, 0.5 * bar.w, 1e-9);
    EXPECT_EQ(fill->part_h, 35);
    EXPECT_EQ(text("CLICK 30K TIMES")->tint, c_white);
    EXPECT_EQ(text("15K")->tint, c_white);
    r.g().totalclicks = 45000;
    redraw();
    for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::sprite_part))
        if (c->sprite == "sProgressBar" && std::abs(c->y - y) < 1e-6) fill = c;
    EXPECT_EQ(fill->frame, 2);
    EXPECT_NEAR(fill->part_w, bar.w, 1e-9) << "capped at a full bar";
    EXPECT_EQ(text("CLICK 30K TIMES")->tint, kMet);
    EXPECT_EQ(text("45K")->tint, kMet);
}

TEST_F(SkinsPageTest, HeaderIncomeTexts) {
    const struct {
        std::array<int, 9> skinu;
        const char* next;
        const char* total;
    } cases[] = {
        {{1, 0, 0, 0, 0, 0, 0, 0, 1}, "NEXT SKIN#+10 LPS", "TOTAL#0 LPS"},
        {{1, 0, 0, 1, 0, 0, 0, 1, 1}, "NEXT SKIN#+100 LPS", "TOTAL#60 LPS"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, "ALL SKINS#UNLOCKED!", "TOTAL#16.660 LPS"},
    };
    for (const auto& c : cases) {
        r.g().skinu = c.skinu;
        redraw();
        EXPECT_NE(text(c.next), nullptr) << c.next;
        EXPECT_NE(text(c.total), nullptr) << c.total;
    }
    EXPECT_NE(text("SKINS GIVE U LOOMINATIS PER SECOND (LPS)"), nullptr);
    r.g().rizadozeza = 123456;
    redraw();
    for (const DrawCommand* c : r.hp.gfx.find(DrawCommand::Op::text))
        EXPECT_FALSE(c->text == "123.456" && c->sprite == "ZOQfont") << "the skins page shows no currency counter";
}

TEST_F(SkinsPageTest, HeaderCaptionsFlyBehindTheFigureAndEndWithThePage) {
    r.frames(200);
    ASSERT_GT(r.scene().count<oInfoText>(), 0) << "about one caption every 21 frames";
    redraw();
    const ShopMetrics m = skins_metrics();
    int found = 0;
    r.scene().each<oInfoText>([&](const oInfoText& c) {
        for (const DrawCommand* d : r.hp.gfx.find(DrawCommand::Op::text))
            if (d->text == c.t && std::abs(d->x - (r.g().w / 2.0 + c.x)) < 1e-6 &&
                std::abs(d->y - (0.5 * m.head * m.sd + c.y / 4)) < 1e-6) {
                ++found;
                EXPECT_NEAR(d->xscale, m.sd / 3 * c.a, 1e-9);
            }
    });
    EXPECT_GT(found, 0);
    r.key(Key::Backspace);
    r.frame();
    while (r.ui().t > 0) r.frame();
    r.frame();
    EXPECT_EQ(r.scene().count<oInfoText>(), 0);
}

TEST_F(SkinsPageTest, ASkinChosenHereIsWornAlikeEverywhereAndAfterAReload) {
    Game& g = r.g();
    g.totaltime = g.totalclicks = 1e9;
    g.totalgot = g.totalspend = 1e9;
    g.shared = 1;
    for (auto& owned : g.meme) owned = 1;
    const ShopMetrics m = skins_metrics();
    for (int s : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
        const std::string when = "skin " + std::to_string(s);
        r.ui().story = s * m.p * m.sd;  // row s at the top of the list (the last rows as far as it goes)
        r.frame();
        ASSERT_GT(status_zone(s).y, (m.head + m.scorebar) * m.sd) << when;
        r.hp.audio.clear_log();
        press_status(s);
        ASSERT_EQ(g.skin, s) << when;
        EXPECT_EQ(r.hp.audio.play_count("sndRifleShoot"), 1) << when;
        if (s < kLookSkins) {
            const oCharacter& c = r.scene().one<oCharacter>();
            EXPECT_NE(c.phrase, c.emouth + "-" + c.emouth) << when << ": the character says a line";
            EXPECT_EQ(preview(s).phrase, preview(s).emouth + c.phrase + preview(s).emouth) << when;
        }
        r.frames(2);  // the director starts the new calm track in its next update
        expect_worn(r, s, when + ", chosen");

        GameRig again(r.dir);
        again.start();
        again.frames(40);
        expect_worn(again, s, when + ", reloaded");
    }
}

// A save names the skin in use as a number: one outside 0..8 loads as skin 0 (a fraction as its whole
// part); one never unlocked is worn as saved and stays locked, so the player's record is kept as it
// was and the page can still take another skin.
TEST(SkinInUse, ASaveNamingASkinOutOfRangeOrNeverUnlockedLoadsSoundly) {
    const struct {
        const char* skin;
        int unlocked;
        int worn;
    } cases[] = {{"9", 1, 0}, {"-1", 1, 0}, {"1e300", 1, 0}, {"2.5", 1, 2}, {"4", 0, 4}};
    for (const auto& c : cases) {
        const std::string when = std::string("\"skin\":") + c.skin;
        GameRig rig;
        std::string text = std::string(R"({"warning":0,"version":2,"skin":)") + c.skin;
        for (int i = 1; i < kLookSkins; ++i)
            text += ",\"skinu" + std::to_string(i) + "\":" + std::to_string(c.unlocked);
        ASSERT_TRUE(encrypt(rig.hp.files, kSaveFile, text + "}", settings::save_key));
        rig.start();
        rig.frames(40);
        expect_worn(rig, c.worn, when);
        EXPECT_EQ(rig.g().skinu[4], c.unlocked) << when;
        EXPECT_FALSE(select_skin(rig.g(), 4)) << when << ": its conditions are not met";
        EXPECT_TRUE(select_skin(rig.g(), c.worn == 8 ? 0 : 8)) << when;
    }
}
