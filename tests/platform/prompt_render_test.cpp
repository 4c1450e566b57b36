// What the desktop draws over the game, through the real GLES renderer (offscreen): the prompt box
// (dimmed frame, white entry bar, title and typed text in the baked small font) and the debug
// overlay's figures.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "core/startup/app.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/headless.h"
#include "platform/sdl/window.h"
#include "platform/services/prompts.h"
#include "support/offscreen.h"
#include "temp_dir.h"

// Draws through the GLES renderer into an offscreen window of 600 by 1000, reads the finished
// frame back into a Picture and judges it by sampled colours and pixel counts, not by a stored
// image. The input and service objects are driven by hand, so nobody has to type or click. A test
// skips when no GL context opens or the small font is not baked, so a run that skips says nothing
// about the drawing. The frame is read only after the renderer has ended it.
TEST(PromptBox, DrawsOverTheFrame) {
    std::string why;
    Window* window = offscreen_window(600, 1000, &why);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    Assets assets;
    if (!assets.load(FIZZARO_TEST_ASSET_DIR) || !assets.fonts().count("ZOQsmallfont"))
        GTEST_SKIP() << "no baked small font under " << FIZZARO_TEST_ASSET_DIR;
    GlesRenderer gfx(assets, 600, 1000, std::string(FIZZARO_TEST_ASSET_DIR) + "/shaders", window);
    DesktopPrompts prompts;
    prompts.ask_text("CONSOLE", "");
    InputState in;
    in.text = "abc";
    prompts.update(in);

    gfx.set_view(View{0, 0, 600, 1000, 0});
    gfx.begin_world(c_white);
    gfx.begin_overlay();
    prompts.draw(gfx, &assets.font("ZOQsmallfont"));
    gfx.end_frame();
    Picture f;
    ASSERT_TRUE(f.read(gfx));
    ASSERT_EQ(f.w, 600);
    // Black at 60% over white leaves 40% of 255, which is 102; the tolerance of 3 leaves room for
    // rounding in the blend.
    const Rgb dimmed = f.at(5, 5);
    EXPECT_NEAR(dimmed[0], 102, 3) << "white under 60% black";
    EXPECT_EQ(f.at(300, 545), (Rgb{255, 255, 255})) << "the entry bar";
    const Rgb box = f.at(300, 400);
    EXPECT_LT(box[0], 60) << "the dark box";
    EXPECT_GT(f.ink(425, 455, box), 200) << "the title";
    EXPECT_GT(f.ink(510, 550, {255, 255, 255}), 100) << "the typed text on the bar";
}

// A number box opens with its number selected: white on the selection's blue band, which typing
// takes away with the number.
TEST(PromptBox, InitialNumberShowsSelected) {
    std::string why;
    Window* window = offscreen_window(600, 1000, &why);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    Assets assets;
    if (!assets.load(FIZZARO_TEST_ASSET_DIR) || !assets.fonts().count("ZOQsmallfont"))
        GTEST_SKIP() << "no baked small font under " << FIZZARO_TEST_ASSET_DIR;
    GlesRenderer gfx(assets, 600, 1000, std::string(FIZZARO_TEST_ASSET_DIR) + "/shaders", window);
    DesktopPrompts prompts;
    prompts.ask_number("ROOM SPEED", 60);
    // Each call draws a whole new frame, so the second call shows the box as it stands after
    // typing. It counts exact matches of the band's blue in an area 116 wide and 50 high, 5800
    // pixels in all, so blended glyph edges do not count.
    auto band = [&] {
        gfx.set_view(View{0, 0, 600, 1000, 0});
        gfx.begin_world(c_white);
        gfx.begin_overlay();
        prompts.draw(gfx, &assets.font("ZOQsmallfont"));
        gfx.end_frame();
        Picture f;
        EXPECT_TRUE(f.read(gfx));
        int blue = 0;
        for (int y = 505; y < 555; ++y)
            for (int x = 84; x < 200; ++x) blue += f.at(x, y) == Rgb{0x3A, 0x7B, 0xD5};
        return blue;
    };
    EXPECT_GT(band(), 300) << "the selected number's band";
    InputState in;
    in.text = "9";
    prompts.update(in);
    EXPECT_EQ(band(), 0) << "typing replaced the selection";
}

TEST(DebugOverlay, FiguresShowTopLeft) {
    std::string why;
    Window* window = offscreen_window(600, 1000, &why);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << why;
    TempDir dir;
    HeadlessPlatform hp(dir.str(), FIZZARO_TEST_ASSET_DIR);
    if (!hp.assets_loaded() || !hp.assets.fonts().count("ZOQsmallfont")) GTEST_SKIP() << "no baked assets";
    GlesRenderer gfx(hp.assets, 600, 1000, std::string(FIZZARO_TEST_ASSET_DIR) + "/shaders", window);
    // The real renderer takes the place of the headless one, while the other backends still come
    // from the headless platform. Both use the same assets object, so the font checked above is
    // the one drawn.
    Platform pf{gfx, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets};
    App app(pf, 1, RoomId::room_demo);
    hp.desktop.debug.show(true);
    app.frame();
    Picture f;
    ASSERT_TRUE(f.read(gfx));
    // The ranges sit around red and blue 128 with a bright green, wide enough to accept figures
    // slightly changed by blending, while white and grey pixels fail.
    int green = 0;  // the figures are drawn in #80FF80
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 300; ++x) {
            const Rgb c = f.at(x, y);
            green += c[1] > 200 && c[0] > 90 && c[0] < 170 && c[2] > 90 && c[2] < 170;
        }
    EXPECT_GT(green, 300);
}
