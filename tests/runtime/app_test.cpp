// App: the platform's own drawing over each frame (prompt box, debug overlay), the room switch and
// restart at the end of a frame, and how the app ends.
#include "core/startup/app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/demo.h"
#include "platform/headless.h"

namespace {

// Gives each test a fresh App in the demo room, on a headless platform whose draw commands and
// input the test can reach directly.
class AppFrame : public ::testing::Test {
  protected:
    // The process id and test name keep tests running at the same time out of each other's folder.
    // Members are built in declaration order, which matters here: hp_ needs dir_, and app_ needs
    // hp_.
    AppFrame()
        : dir_(std::filesystem::temp_directory_path() /
               (std::string("fz_app_") + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          hp_(dir_.string(), FIZZARO_TEST_ASSET_DIR),
          app_(hp_.platform(), 1, RoomId::room_demo) {}
    ~AppFrame() override {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Index of the last command of `op`, -1 if none.
    int last_index(DrawCommand::Op op) const {
        const auto& cmds = hp_.gfx.commands();
        // The cast to int makes an empty list start at -1, so the loop is skipped.
        for (int i = static_cast<int>(cmds.size()) - 1; i >= 0; --i)
            if (cmds[i].op == op) return i;
        return -1;
    }
    std::filesystem::path dir_;
    HeadlessPlatform hp_;
    App app_;
};

TEST_F(AppFrame, DebugOverlayDrawsOverTheFrameOnlyWhenShown) {
    app_.frame();
    EXPECT_TRUE(hp_.gfx.find_text("DRAW CALLS").empty());
    hp_.platform().services.debug.show(true);
    // Cleared so that the search below finds only what the next frame draws.
    hp_.gfx.clear();
    app_.frame();
    const auto texts = hp_.gfx.find_text("DRAW CALLS");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0]->overlay);
    EXPECT_NE(texts[0]->text.find("ENTITIES 1"), std::string::npos) << texts[0]->text;
    EXPECT_NE(texts[0]->text.find("ODEMO 1"), std::string::npos) << texts[0]->text;
    // Comparing addresses shows that it is the very same command, not just one with equal text.
    // The size check above also guarantees that last_index finds a text and does not return -1.
    EXPECT_EQ(&hp_.gfx.commands()[last_index(DrawCommand::Op::text)], texts[0]) << "drawn after the game's overlay";
}

// Leaves the renderer in an odd state at the end of its overlay.
struct Messy : EntityOf<Kind::oBigText> {
    // Changes shader, blend mode and colour mask, the three settings the next test expects to find
    // back at their defaults.
    void overlay(Game& g) override {
        g.pf.gfx.set_shader(g.pf.gfx.shader("sprite"));
        g.pf.gfx.set_blend(Blend::add);
        g.pf.gfx.set_colour_write(true, false, false, false);
    }
};

TEST_F(AppFrame, PlatformDrawingStartsFromPlainState) {
    app_.scene().make<Messy>(0, 0);
    hp_.platform().services.debug.show(true);
    app_.frame();
    const auto texts = hp_.gfx.find_text("DRAW CALLS");
    ASSERT_EQ(texts.size(), 1u);
    // Plain state is normal blending, no shader (-1) and all four colour channels written (0xF).
    EXPECT_EQ(texts[0]->blend, Blend::normal);
    EXPECT_EQ(texts[0]->shader, -1);
    EXPECT_EQ(texts[0]->colour_mask, 0xF);
}

TEST_F(AppFrame, KeyboardPromptIsDrawnOnTopAndHidesInputFromTheGame) {
    // With scripted answers off, the prompt is answered by the typed text and keys set below.
    hp_.desktop.prompts.set_scripted(false);
    const int id = hp_.desktop.prompts.ask_text("ANANIMUS DEEP WEB ACCESS CONSOLE", "");
    hp_.input.begin_frame();
    hp_.input.text = "abc";
    hp_.input.pointer[0].pressed = true;
    hp_.gfx.clear();
    app_.frame();
    // The frame itself takes the press away, so a tap made while the prompt is open does not reach
    // the game.
    EXPECT_FALSE(hp_.input.pointer[0].pressed);
    EXPECT_FALSE(hp_.gfx.find_text("ANANIMUS").empty());
    EXPECT_FALSE(hp_.gfx.find_text("ABC_").empty()) << "typed text shows (in capitals) with a cursor";
    // Only Return arrives in this frame, so the prompt must have kept "abc" from the one before.
    // The capitals exist only in the drawing; the answer stays in lower case.
    hp_.input.begin_frame();
    hp_.input.key_pressed[static_cast<int>(Key::Return)] = true;
    app_.frame();
    std::string text;
    bool ok = false;
    ASSERT_TRUE(hp_.desktop.prompts.answer(id, text, ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "abc");
}

TEST_F(AppFrame, EndsWhenTheGameEndsOrTheWindowCloses) {
    app_.frame();
    EXPECT_FALSE(app_.ended());
    hp_.input.quit_requested = true;
    EXPECT_TRUE(app_.ended());
    // Withdrawn so that the last check rests on the game's own end alone.
    hp_.input.quit_requested = false;
    hp_.platform().services.app.end();
    EXPECT_TRUE(app_.ended());
}

TEST_F(AppFrame, RestartAndSwitchHappenAfterTheFrame) {
    app_.frame();
    EXPECT_GT(app_.scene().first<oDemo>()->n, 0);
    app_.scene().request_switch(RoomId::room_demo);
    // The old room still runs this frame and is replaced at its end, so the new oDemo has not
    // updated yet and its n is 0.
    app_.frame();
    EXPECT_EQ(app_.scene().pending_switch(), RoomId::none);
    EXPECT_EQ(app_.scene().first<oDemo>()->n, 0) << "a fresh room, built after the frame ran";
    hp_.platform().services.app.restart();
    // restart() only leaves a request; the room changes at the end of the next frame, which also
    // clears the request.
    EXPECT_EQ(app_.scene().id(), RoomId::room_demo);
    app_.frame();
    EXPECT_EQ(app_.scene().id(), RoomId::room_init);
    EXPECT_FALSE(hp_.platform().services.app.restart_requested());
    // The count runs on through both the switch and the restart.
    EXPECT_EQ(app_.frames_run(), 3);
}

}  // namespace
