// Every text the game draws has a glyph for each of its characters in the font it is drawn in (a
// character outside a sprite font's set shows as a gap). The texts come from two places: what a
// run through every screen really draws (intro, warning, the main screen, frenzy with every meme's
// effect, both shop pages scrolled end to end, locked and unlocked, the info and share pages, the
// advert wait, the console with its prompt boxes and the debug overlay), and every entry of the
// tables the random texts are picked from, with the font that draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/game_rig.h"
#include "core/startup/oWarning.h"
#include "economy/catalogue.h"
#include "economy/skin_table.h"
#include "effects/hooks.h"
#include "fizzaro_settings.h"
#include "frenzy/captions.h"
#include "screens/oInfoText.h"
#include "screens/oUI.h"
#include "services/oShadow.h"

namespace {

// The characters of `text` that `font` has no glyph for ("#" breaks lines), with where it was drawn.
struct Missing {
    std::map<std::string, std::set<std::string>> where;  // "font: 'c' in \"text\"" -> places
    void check(const Font& font, std::string_view text, const std::string& place) {
        for (char c : text)
            if (c != '#' && font.glyph_index(c) < 0)
                where[font.name + ": '" + std::string(1, c) + "' in \"" + std::string(text) + "\""].insert(place);
    }
    std::string report() const {
        std::string out;
        for (const auto& [what, places] : where) out += what + " (" + *places.begin() + ")\n";
        return out;
    }
};

struct TextRun : GameRig {
    Missing missing;
    std::string place;
    std::set<std::string> seen;  // every text drawn, to show the run reached each screen
    TextRun() { hp.gfx.keep_last_frame_only(false); }
    // Frames, each one's texts checked against their fonts.
    void walk(int n, const std::string& where) {
        place = where;
        for (int i = 0; i < n; ++i) step();
    }
    void step() {
        hp.gfx.clear();
        frame();
        for (const DrawCommand& c : hp.gfx.commands())
            if (c.op == DrawCommand::Op::text) {
                missing.check(g().assets.font(c.sprite), c.text, place);
                seen.insert(c.text);
            }
    }
    void type(const std::string& text) {
        hp.input.text = text;
        key(Key::Return);
        walk(2, place);
    }
    oUI& ui() { return scene().one<oUI>(); }
    // A shop page opened and scrolled down through every row and back.
    void shop(int store, const std::string& where) {
        ui().store = store;
        walk(60, where);
        for (int i = 0; i < 90; ++i) {
            hp.input.wheel = i < 45 ? -3 : 3;
            walk(1, where);
        }
        key(Key::Backspace);
        walk(60, where);
    }
};

}  // namespace

TEST(Glyphs, EveryTextARunThroughEveryScreenDraws) {
    TextRun run;
    run.start(RoomId::room_warning);
    run.walk(900, "intro and warning");
    run.press(0, 300, 800);  // the warning's lower band: off for good
    run.walk(60, "warning");
    ASSERT_EQ(run.scene().id(), RoomId::room_game);
    Game& g = run.g();
    run.walk(60, "main screen");
    for (const bool rich : {false, true}) {
        const std::string state = rich ? ", everything owned" : ", nothing owned";
        if (rich) {
            g.rizadozeza = 9007199254740992;
            g.totaltime = g.totalclicks = g.totalgot = g.totalspend = 1'000'000'000;
            g.shared = 1;
            g.meme.fill(5);
            g.skinu.fill(1);
        }
        run.shop(1, "meme page" + state);
        run.shop(2, "skins page" + state);
        run.ui().infop = 1;
        run.walk(200, "info page" + state);
        run.ui().infop = 0;
        run.walk(60, "closing the info page");
    }
    run.ui().sharep = 1;
    run.walk(150, "share page");
    run.ui().sharep = 0;
    run.walk(60, "closing the share page");
    for (int meme = 0; meme < kMemes; ++meme) {
        if (!kTriggers[std::size_t(meme)].start) continue;
        for (int i = 0; i < 240; ++i) {
            run.zoq().ZOQ = 1;
            run.zoq().timer = 120;
            if (i == 0) kTriggers[std::size_t(meme)].start(g);
            if (i % 60 == 30) run.key(Key::T);
            if (i % 10 == 0) run.press(0, 100 + i, 500);
            run.walk(1, "frenzy, meme " + std::to_string(meme));
        }
        run.zoq().timer = 0;
        run.walk(200, "after frenzy");
    }
    run.scene().one<oShadow>().wait = 1;
    run.scene().one<oShadow>().waitt = 1.5;
    run.walk(30, "advert wait");
    run.walk(120, "after the wait");
    // The console: its code and commands answered in its own prompt boxes, as a player types them.
    run.hp.desktop.prompts.set_scripted(false);
    run.key(Key::Control);
    run.walk(2, "console prompts");
    run.type(settings::access_code);
    run.type("loom");
    run.hp.input.text = "-5";
    run.walk(2, "console prompts");
    run.key(Key::Escape);
    run.walk(2, "console prompts");
    run.key(Key::Control);
    run.walk(2, "console prompts");
    run.type("rspeed");
    run.type("120");
    run.walk(30, "console statistics");
    g.pf.services.debug.show(true);
    run.walk(30, "debug overlay");
    EXPECT_TRUE(run.missing.where.empty()) << run.missing.report();
    // Landmarks of the screens walked through, so a run that stops short cannot pass.
    for (const char* t : {"WARNING", "BACK", "BUY", "UPGRADE", "SUBSCRUB 2 STAY TUNED", "FIZZARO", "GLIMMOX",
                          "WAIT M8...", "HOW MUCH?", "ROOM SPEED", "RITO X4", "ANONIMAS X10", "QUICKSCOPE X3",
                          "SKINS GIVE U LOOMINATIS PER SECOND (LPS)", "RETURN: OK   ESC: CANCEL"})
        EXPECT_TRUE(run.seen.count(t)) << t;
}

TEST(Glyphs, EveryEntryOfTheTablesRandomTextsArePickedFrom) {
    GameRig rig;
    rig.start();
    Game& g = rig.g();
    const Font &big = *g.ZOQfont, &small = *g.ZOQsmallfont, &impact = *g.fontImpact;
    Missing missing;
    for (const captions::List list : captions::kCategories)
        for (std::string_view t : list) missing.check(big, t, "flying captions");
    for (std::string_view t : captions::kBig) {
        std::string shown(t);
        std::erase(shown, '|');  // reveal steps, not drawn
        missing.check(impact, shown, "big captions");
    }
    for (const auto& group : kCaptionGroups)
        for (std::string_view t : group) missing.check(big, t, "caption groups (info, skins header, share)");
    for (const MemeRow& m : kMemeRows) {
        missing.check(big, std::string(m.text) + " X12", "meme titles");
        missing.check(small, m.desc, "meme descriptions");
    }
    for (int s = 0; s < kSkins; ++s) {
        missing.check(big, skin_row(s).title, "skin titles");
        missing.check(small, skin_row(s).desc, "skin descriptions");
    }
    for (const char* t : {kWarningCalmer, kWarningWilder, kWarningCalmBySystem})
        missing.check(big, t, "warning choices");
    EXPECT_TRUE(missing.where.empty()) << missing.report();
}
