// Start-up, the warm-up, the warning screen, the game scene's roster and when Backspace ends the app.
#include <gtest/gtest.h>

#include "audio/oSound.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "character/oRizadozeza.h"
#include "core/game_rig.h"
#include "core/startup/oInit.h"
#include "core/startup/oWarning.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "frenzy/oCamera.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oUpdates.h"
#include "screens/oUI.h"
#include "services/oDev.h"
#include "services/oGhostPlayer.h"
#include "services/oShadow.h"

// Builds the App by hand, because start() would run all eleven frames at once and hide what is
// already set up on construction and what happens in each warm-up frame.
TEST(Startup, InitThenElevenWarmUpFrames) {
    GameRig rig;
    rig.app = std::make_unique<App>(rig.hp.platform(), 1, RoomId::room_init);
    const auto& sent = rig.hp.desktop.analytics.sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().name, "Hello, iOS!");
    EXPECT_DOUBLE_EQ(rig.g().s, 0.390625);
    EXPECT_NE(rig.g().ZOQfont, nullptr);
    EXPECT_FALSE(rig.hp.desktop.app.double_tap_emulation());
    EXPECT_FALSE(rig.hp.desktop.app.power_saving());
    // Ten frames must stay in room_init and the eleventh hands over, which is why GameRig::start()
    // steps eleven times. With no target room passed to the App, the warm-up leads to
    // room_warning.
    for (int i = 0; i < 10; ++i) {
        rig.frame();
        ASSERT_EQ(rig.scene().id(), RoomId::room_init) << "frame " << i;
    }
    rig.frame();
    EXPECT_EQ(rig.scene().id(), RoomId::room_warning);
    EXPECT_EQ(rig.hp.gfx.count("sFrog"), 11);
}

// With the flag at 0 in ZOQ.json, the end of the intro leads past the warning even though
// room_warning was asked for. Nothing was chosen, so kSaveFile is not written.
TEST(Startup, WarningOffGoesStraightToTheGame) {
    GameRig rig;
    rig.hp.files.replace_atomic("ZOQ.json", R"({"rizadozeza": 5, "sound": 1, "haptic": 1, "warning": 0})");
    rig.start(RoomId::room_warning);
    ASSERT_EQ(rig.g().warning, 0);
    rig.pass_intro();
    EXPECT_EQ(rig.scene().id(), RoomId::room_game);
    EXPECT_FALSE(rig.hp.files.exists(kSaveFile));
}

struct WarningCase {
    const char* name;
    // Given as a share of the overlay's height: the test multiplies it by 1000, so 0.8 is a tap at
    // y 800.
    double tap_y;       // overlay y of the first tap
    int warning_after;  // the flag after the tap
    bool saved;
};

// A first tap anywhere leads on to the game, but only one inside the band clears the warning flag
// and saves. The edge at 0.7 counts as outside.
TEST(Startup, WarningScreenFirstTap) {
    const WarningCase cases[] = {
        {"band", 0.8, 0, true},
        {"above the band", 0.5, 1, false},
        {"band edge", 0.7, 1, false},
    };
    for (const auto& c : cases) {
        GameRig rig;
        rig.start(RoomId::room_warning);
        rig.pass_intro();
        ASSERT_TRUE(rig.scene().exists<oWarning>()) << c.name;
        rig.frames(10);  // fading in since the intro's frame: black has fallen by 11/30
        EXPECT_NEAR(rig.scene().one<oWarning>().black, 0.99 - 11.0 / 30, 1e-9);
        rig.press(0, 300, c.tap_y * 1000);
        rig.frame();
        // The flag and the save are checked right after the tap's own frame, so the choice must be
        // stored at once and not when the fade ends.
        EXPECT_EQ(rig.g().warning, c.warning_after) << c.name;
        EXPECT_EQ(rig.hp.files.exists(kSaveFile), c.saved) << c.name;
        // The fade-out starts from where the fade-in had got to: less than 30 steps to black.
        int n = 0;
        while (rig.scene().id() == RoomId::room_warning && n < 100) rig.frame(), ++n;
        EXPECT_EQ(rig.scene().id(), RoomId::room_game) << c.name;
        // For example, black stands near 0.62 at the tap, and the remaining 0.38 at 1/30 a step
        // takes about a dozen frames.
        EXPECT_LT(n, 30) << c.name;
    }
}

// The fade advances by the frame step, not by frames: 30 steps of 1 at 60 frames per second, or 15
// frames of step 2 at 30. Black must be exactly 0 before the tap, or the count would come out
// shorter.
TEST(Startup, WarningFadeOutLasts30FrameStepsAtAnyRate) {
    for (const double fps : {60.0, 30.0}) {
        GameRig rig(fresh_dir("fade"), fps);
        rig.start(RoomId::room_warning);
        rig.pass_intro();
        rig.frames(40);  // fully faded in
        ASSERT_EQ(rig.scene().one<oWarning>().black, 0) << fps;
        rig.press(0, 300, 500);
        // The press is taken up by the first frame of this loop, so n includes the tap's own
        // frame.
        int n = 0;
        while (rig.scene().id() == RoomId::room_warning && n < 100) rig.frame(), ++n;
        EXPECT_EQ(n, static_cast<int>(30 * fps / 60)) << fps;
    }
}

TEST(Startup, WarningScreenDrawsItsTexts) {
    GameRig rig;
    rig.start(RoomId::room_warning);
    rig.pass_intro();
    rig.frames(2);
    EXPECT_FALSE(rig.hp.gfx.find_text("WARNING").empty());
    // A fragment is enough for find_text: these words stand in the middle of a longer caption.
    EXPECT_FALSE(rig.hp.gfx.find_text("NEVUR SHOU").empty());
    EXPECT_GT(rig.hp.gfx.count("sMorvo"), 0);
}

// The warning's first frame (hue 0), drawn in its required order: sprite, four texts, cover.
TEST(Startup, WarningScreenLayoutAndColours) {
    GameRig rig;
    rig.start(RoomId::room_warning);
    rig.pass_intro();  // the warning's first frame is the one the intro hands over in
    const double s = rig.g().s;
    const struct {
        const char* what;  // sprite name or text
        double y, scale, rot;
        Colour c;
    } expected[] = {
        {"sMorvo", 300, 3 * s, 0, 0xFF9B9B},
        {"WARNING", 450, 4 * s, 0.1, 0xFF0000},
        {"THIS GAME CONTAINS#EXTREME FLASHING#AND COLOR CHANGE", 600, 1.6 * s, 0.1, 0xC0C0C0},
        {"K, M8, NEVUR SHOU#DIS MESSAGE AGIEN", 800, 1.4 * s, 0.1, 0xE6E6FF},  // half way to #CCCCFF
        {"LESS FLASHING PLZ", 950, 1.4 * s, 0.1, 0xE6E6FF},                    // the second choice
    };
    std::vector<const DrawCommand*> drawn;
    // The recording also holds state changes such as targets and samplers, so only real draws are
    // kept; their position in the list is then the drawing order.
    for (const DrawCommand& c : rig.hp.gfx.commands())
        if (c.is_draw()) drawn.push_back(&c);
    // Stops here on a missing or extra draw, since the checks below index up to drawn[5].
    ASSERT_EQ(drawn.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) {
        const DrawCommand& c = *drawn[i];
        const auto& e = expected[i];
        EXPECT_EQ(i == 0 ? c.sprite : c.text, e.what);
        EXPECT_EQ(c.x, 300) << e.what;
        EXPECT_EQ(c.y, e.y) << e.what;
        EXPECT_DOUBLE_EQ(c.xscale, e.scale) << e.what;
        EXPECT_DOUBLE_EQ(c.rot, e.rot) << e.what;
        EXPECT_EQ(c.tint, e.c) << e.what;
        if (i > 0) {
            EXPECT_EQ(c.halign, HAlign::centre) << e.what;
            EXPECT_EQ(c.valign, VAlign::middle) << e.what;
        }
    }
    EXPECT_EQ(drawn[0]->frame, 1);
    // The cover has to be the last draw to darken the sprite and all four texts. At 0.99 it is the
    // fade-in's starting value.
    const DrawCommand& cover = *drawn[5];
    EXPECT_EQ(cover.op, DrawCommand::Op::rectangle);
    EXPECT_EQ(cover.tint, c_black);
    EXPECT_DOUBLE_EQ(cover.alpha, 0.99);
}

// The second choice turns reduced flashing on for the game that follows and for later starts (the
// warning still shows then, offering the way back); the system's own setting cannot be turned off
// here. Every text the screen draws has its glyphs in its font.
TEST(Startup, WarningScreenOffersReducedFlashing) {
    // Taps at 950 to 999 reach the second choice and 800 the first, while 500 and 900 hit neither
    // and only lead on. When the system asks for reduced flashing, a tap on the second choice
    // changes and saves nothing.
    const struct {
        const char* name;
        bool system;        // the system asks for reduced flashing
        int saved;          // the save's member before this start (-1: a new player)
        const char* reads;  // the second choice's text
        double tap_y;       // the first tap's overlay y
        int saved_after;    // the member afterwards
        bool on_in_game;    // reduced flashing in the game scene
        bool wrote;         // the tap saved
    } cases[] = {
        {"turned on", false, -1, kWarningCalmer, 960, 1, true, true},
        {"the bottom edge", false, 0, kWarningCalmer, 999, 1, true, true},
        {"turned off again", false, 1, kWarningWilder, 950, 0, false, true},
        {"left as it is", false, 1, kWarningWilder, 500, 1, true, false},
        {"the first choice keeps it", false, 1, kWarningWilder, 800, 1, true, true},
        {"just above the band", false, 0, kWarningCalmer, 900, 0, false, false},
        {"asked for by the system", true, 0, kWarningCalmBySystem, 950, 0, true, false},
    };
    for (const auto& c : cases) {
        GameRig rig;
        // Both the system's wish and the save must be in place before start(), because flash_safe
        // is worked out during start-up.
        rig.hp.desktop.app.set_prefers_reduced_flashing(c.system);
        if (c.saved >= 0) {
            ASSERT_TRUE(encrypt(rig.hp.files, kSaveFile,
                                "{\"warning\":1,\"flashsafe\":" + std::to_string(c.saved) + "}", settings::save_key));
        }
        rig.start(RoomId::room_warning);
        // Two similar names: flashsafe is the player's saved choice, flash_safe the result in
        // force, which is on if either the choice or the system asks for it. The last row has
        // flashsafe 0 but flash_safe on.
        EXPECT_EQ(rig.g().flash_safe, c.system || c.saved == 1) << c.name << ": read at the start";
        rig.pass_intro();
        ASSERT_TRUE(rig.scene().exists<oWarning>()) << c.name;
        rig.frames(20);
        rig.hp.gfx.clear();
        rig.frame();
        EXPECT_FALSE(rig.hp.gfx.find_text(c.reads).empty()) << c.name;
        for (const DrawCommand* t : rig.hp.gfx.find(DrawCommand::Op::text)) {
            // For a text command the sprite field carries the font's name.
            const Font& font = rig.g().assets.font(t->sprite);
            for (const char ch : t->text) {
                // Neither '#' nor a space needs a glyph of its own, so both are skipped.
                if (ch == '#' || ch == ' ') continue;
                EXPECT_GE(font.glyph_index(ch), 0) << t->text << ": '" << ch << "'";
            }
        }
        // The contents are compared, not the file's existence, because most rows begin with a
        // save. The first choice also counts as a write when flashsafe stays 1, since the warning
        // flag changes.
        const auto written_before = rig.hp.files.read(kSaveFile);
        rig.press(0, 300, c.tap_y);
        rig.frame();
        EXPECT_EQ(rig.g().flashsafe, c.saved_after) << c.name;
        EXPECT_EQ(rig.hp.files.read(kSaveFile) != written_before, c.wrote) << c.name;
        for (int n = 0; rig.scene().id() == RoomId::room_warning && n < 100; ++n) rig.frame();
        ASSERT_EQ(rig.scene().id(), RoomId::room_game) << c.name;
        EXPECT_EQ(rig.g().flash_safe, c.on_in_game) << c.name;
        // Only the first choice silences the warning; using the second one leaves it at 1, so the
        // screen comes back at the next start.
        EXPECT_EQ(rig.g().warning, std::string_view(c.name) == "the first choice keeps it" ? 0 : 1) << c.name;
        // The next start reads the choice back.
        GameRig next(rig.dir);
        // The new rig shares the data directory, but the system's wish is not part of the save and
        // has to be set again before start().
        next.hp.desktop.app.set_prefers_reduced_flashing(c.system);
        next.start(RoomId::room_warning);
        EXPECT_EQ(next.g().flash_safe, c.on_in_game) << c.name << ": the next start";
    }
}

TEST(Rooms, GameRoster) {
    GameRig rig;
    rig.start();
    Scene& sc = rig.scene();
    ASSERT_EQ(sc.id(), RoomId::room_game);
    EXPECT_EQ(sc.count<oZOQ>(), 1);
    EXPECT_EQ(sc.count<oSound>(), 1);
    EXPECT_EQ(sc.count<oRizadozeza>(), 1);
    EXPECT_EQ(sc.count<oCamera>(), 1);
    EXPECT_EQ(sc.count<oCamera2>(), 1);
    EXPECT_EQ(sc.count<oUpdates>(), 1);
    EXPECT_EQ(sc.count<oUI>(), 1);
    EXPECT_EQ(sc.count<oShadow>(), 1);
    EXPECT_EQ(sc.count<oDev>(), 1);
    EXPECT_EQ(sc.count<oCharacter>(), 1);
    EXPECT_EQ(sc.count<oGhostPlayer>(), 1);
    // The preview tests index these as 0 to 7.
    EXPECT_EQ(sc.count<oChrSkin>(), 8);
    const View& v = rig.hp.gfx.view();
    // The 600 by 1000 view sits in the middle of the 1200 by 2000 room, leaving 300 on either side
    // and 500 above and below.
    EXPECT_EQ(v.x, 300);
    EXPECT_EQ(v.y, 500);
    EXPECT_EQ(sc.width, 1200);
    EXPECT_EQ(sc.height, 2000);
    EXPECT_EQ(rig.hp.audio.master_gain(), 1);
}

// The setting acts through the master gain, which is 1 in the roster test, where no save turns the
// sound off.
TEST(Rooms, SoundOffMutesTheGameScene) {
    GameRig rig;
    rig.hp.files.replace_atomic("ZOQ.json", R"({"sound": 0, "warning": 1})");
    rig.start();
    EXPECT_EQ(rig.hp.audio.master_gain(), 0);
}

struct BackCase {
    const char* name;
    // A plain function pointer, so the rows' lambdas cannot capture; they reach the game through
    // the rig passed in.
    void (*arrange)(GameRig&);
    bool ends;
};

// The shop holds the app open through its store flag, while t = 3 alone does not. The info page
// still holds it at 0.3, part of the way closed.
TEST(Rooms, BackspaceEndsTheAppOnlyWhenNothingIsOpen) {
    const BackCase cases[] = {
        {"idle", [](GameRig&) {}, true},
        {"frenzy", [](GameRig& r) { r.zoq().ZOQ = 1, r.zoq().timer = 100; }, false},
        {"shop wanted", [](GameRig& r) { r.scene().one<oUI>().store = 1; }, false},
        {"shop sliding out", [](GameRig& r) { r.scene().one<oUI>().t = 3; }, true},
        {"info closing", [](GameRig& r) { r.scene().one<oUI>().info = 0.3; }, false},
        {"share open", [](GameRig& r) { r.scene().one<oUI>().share = 1, r.scene().one<oUI>().sharep = 1; }, false},
        {"advert wait", [](GameRig& r) { r.scene().one<oShadow>().wait = 1; }, false},
    };
    for (const auto& c : cases) {
        GameRig rig;
        rig.start();
        rig.frame();
        c.arrange(rig);
        rig.key(Key::Backspace);
        rig.frame();
        EXPECT_EQ(rig.ended(), c.ends) << c.name;
        // The save is written exactly when the app ends; a Backspace that is held back leaves no
        // file.
        EXPECT_EQ(rig.hp.files.exists(kSaveFile), c.ends) << c.name;
        // Whether or not the app ends, no other analytics event may follow the one for the main
        // screen.
        EXPECT_EQ(rig.hp.desktop.analytics.sent().back().name, "Main Screen") << c.name;
    }
}
