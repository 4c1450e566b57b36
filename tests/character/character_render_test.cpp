// The character on the real GPU picture: the game scene drawn by the GLES backend on a headless
// context over the baked art, with pixel probes of the eye at the screen centre for two skins
// (a white eyeball with a green iris, and skin 2's black eyeball) and of the skin above the eye,
// and the pupil turned to the left by a gaze toward the left limit.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

#include "character/character_draw.h"
#include "character/character_fields.h"
#include "character/oCharacter.h"
#include "character/oRizadozeza.h"
#include "character/set_skin.h"
#include "core/game_rig.h"
#include "core/startup/app.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/sdl/window.h"
#include "support/offscreen.h"

namespace {

Window* window() {
    return offscreen_window(600, 1000);
}

// The eye looks `gaze` units toward the left limit, open at rest and still, while probed.
void hold_still(oCharacter& c, double gaze) {
    c.eyex = c.eyexp = gaze;
    c.eyey = c.eyeyp = 0;
    c.eyept = 0;
    c.nerve = 0.000001;
    c.blink = 0;
    c.blinkun = c.blinkbn = 10;
    c.blinkl = -1e9;
    c.emotime = 1e9;
    c.start_phrase = -1;
}

Picture draw_game(int skin, double gaze = 0) {
    HeadlessPlatform hp(fresh_dir("chr-render"), FIZZARO_TEST_ASSET_DIR);
    GlesRenderer gles(hp.assets, 600, 1000, FIZZARO_SOURCE_DIR "/src/shaders", window());
    Platform pf{gles, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets};
    App app(pf, 3, RoomId::room_init, RoomId::room_game);
    for (int i = 0; i < 11; ++i) app.frame();
    app.game().skin = skin;
    set_skin_all(app.game(), skin);
    for (int i = 0; i < 60; ++i) {  // past the black cover that opens the scene
        hold_still(app.scene().one<oCharacter>(), gaze);
        app.frame();
    }
    Picture p;
    p.read(gles);
    return p;
}

int brightest(const Rgb& c) {
    return std::max({c[0], c[1], c[2]});
}
int darkest(const Rgb& c) {
    return std::min({c[0], c[1], c[2]});
}

}  // namespace

TEST(CharacterRender, EyeAtTheCentreForTwoSkins) {
    if (!window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made";
    const Picture green = draw_game(0);
    ASSERT_EQ(green.w, 600);
    EXPECT_LT(brightest(green.at(300, 500)), 70) << "pupil";
    const Rgb iris = green.at(325, 500);
    EXPECT_GT(iris[1], iris[0] + 20) << "green iris";
    EXPECT_GT(iris[1], iris[2] + 20) << "green iris";
    for (const int x : {225, 375}) EXPECT_GT(darkest(green.at(x, 500)), 140) << "white sclera at " << x;
    const Rgb skin = green.at(300, 380);
    EXPECT_GT(skin[1], skin[0]) << "green skin above the eye";
    EXPECT_GT(skin[1], skin[2]) << "green skin above the eye";

    const Picture black = draw_game(2);
    EXPECT_LT(brightest(black.at(300, 500)), 70) << "pupil";
    for (const int x : {225, 375}) EXPECT_LT(brightest(black.at(x, 500)), 60) << "black sclera at " << x;
    const Rgb fur = black.at(300, 380);
    EXPECT_GT(fur[0], 150) << "yellow fur";
    EXPECT_GT(fur[1], 110) << "yellow fur";
    EXPECT_LT(fur[2], fur[1] - 60) << "yellow fur";

    // 25 units toward the left limit turn the eye by 30 degrees: the pupil sits sin 30° of the
    // ball's radius (127 pixels on this screen) left of the centre.
    const Picture left = draw_game(0, 25);
    EXPECT_LT(brightest(left.at(236, 500)), 70) << "pupil turned left";
    EXPECT_GT(brightest(left.at(300, 500)), 90) << "no pupil at the centre";
}

// The eyeball alone, black-tinted and multiplied over white: its whole disc is shaded right up to
// the rim, and the quad's corners outside the disc leave the white untouched.
TEST(CharacterRender, EyeballShadesItsWholeDiscAndNothingAroundIt) {
    if (!window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made";
    HeadlessPlatform hp(fresh_dir("chr-disc"), FIZZARO_TEST_ASSET_DIR);
    GlesRenderer gles(hp.assets, 600, 1000, FIZZARO_SOURCE_DIR "/src/shaders", window());
    Platform pf{gles, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets};
    Game g(pf, 1);
    CharacterFields c;
    c.eyex = 12;  // looking aside, so the rotation is in play
    Renderer& r = gles;
    const Sprite& ball = hp.assets.sprite("sEyeball");
    r.set_view(View{0, 0, 600, 1000, 0});
    r.begin_world(0xFFFFFF);
    r.set_blend(Blend::multiply);
    r.set_shader(r.shader(kShaderEye));
    set_eye_uniforms(g, c);
    r.draw_sprite(ball, 0, 300, 500, 1, 1, 0, 0x000000);
    r.set_blend(Blend::normal);
    r.set_shader(-1);
    r.begin_overlay();
    r.end_frame();
    Picture p;
    ASSERT_TRUE(p.read(gles));
    const double rim = ball.h / std::numbers::pi;  // the disc is 2/pi of the quad wide
    int dark_inside = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * std::numbers::pi / 8, dx = std::cos(a), dy = std::sin(a);
        const auto in = p.at(int(std::lround(300 + dx * (rim - 3))), int(std::lround(500 + dy * (rim - 3))));
        const auto out = p.at(int(std::lround(300 + dx * (rim + 3))), int(std::lround(500 + dy * (rim + 3))));
        dark_inside += brightest(in) < 128 ? 1 : 0;
        EXPECT_EQ(darkest(out), 255) << "outside the rim at " << k * 22.5 << " degrees";
    }
    EXPECT_GE(dark_inside, 14) << "the black sclera reaches the rim (the window's shine may light a spot or two)";
}

// The skin image read through the texture-map program steps smoothly from pixel to pixel: drawn
// at twice its size over a texture that rises and falls 16 levels per texel row, a column of the
// forehead (where v runs straight down the image, half a texel per skin pixel) moves a steady 4
// levels a pixel. A map held at 8 bits moves a whole texel row every 4 pixels: 4, 8, 4, 0.
TEST(CharacterRender, SkinTextureReadsSmoothlyBetweenNeighbouringPixels) {
    if (!window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made";
    HeadlessPlatform hp(fresh_dir("chr-smooth"), FIZZARO_TEST_ASSET_DIR);
    GlesRenderer gles(hp.assets, 600, 1000, FIZZARO_SOURCE_DIR "/src/shaders", window());
    Platform pf{gles, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets};
    App app(pf, 3, RoomId::room_init, RoomId::room_game);
    for (int i = 0; i < 11; ++i) app.frame();
    for (int i = 0; i < 40; ++i) {
        hold_still(app.scene().one<oCharacter>(), 0);
        app.frame();
    }
    const SurfaceId skin = app.scene().one<oRizadozeza>().surf;
    Renderer& r = gles;
    ASSERT_TRUE(r.surface_exists(skin));
    const SurfaceId ramp = r.surface_create(256, 256);
    r.set_view(View{0, 0, 600, 1000, 0});
    r.begin_world(c_black);
    r.set_target(ramp);
    for (int row = 0; row < 256; ++row) {
        const int level = std::min(255, 16 * std::abs(row % 32 - 16));
        r.draw_rectangle(0, row, 256, row + 1, make_colour_rgb(level, level, level), 1);
    }
    r.reset_target();
    r.set_shader(r.shader(kShaderTexmap));
    const float whole[4] = {0, 0, 1, 1};
    r.set_uniform("skincrd", std::span<const float>(whole, 4));
    r.set_sampler("tex", ramp);
    r.draw_surface(skin, -400, 0, 2, 2, 0, c_white, 1);  // skin pixel (296, y) at screen (192, 2y)
    r.set_shader(-1);
    r.begin_overlay();
    r.end_frame();
    Picture p;
    ASSERT_TRUE(p.read(gles));
    // Each pixel a steady 4 levels on from the one above; only the ramp's turns may differ.
    int steady = 0, pairs = 0;
    for (int y = 210; y < 350; ++y, ++pairs) {  // skin rows 105..175, above the lid circle
        const int d = std::abs(p.at(192, y + 1)[0] - p.at(192, y)[0]);
        steady += d >= 3 && d <= 5;
    }
    EXPECT_GE(steady, pairs * 9 / 10) << "neighbouring pixels step by whole texel rows, not smoothly";
}

// The skin image's mirrored halves meet down the middle without a seam: along the soft bottom
// edge of the base, the pixels at the middle line are as opaque as those beside them (two soft
// edges drawn over each other there built up into a brighter notch). The image's alpha is read
// through a probe program that shows it as grey.
TEST(CharacterRender, MirroredHalvesMeetWithoutASeamAtTheBase) {
    if (!window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made";
    namespace fs = std::filesystem;
    const fs::path shaders = fs::path(fresh_dir("chr-seam-shaders"));
    fs::create_directories(shaders);
    for (const auto& f : fs::directory_iterator(FIZZARO_SOURCE_DIR "/src/shaders"))
        fs::copy_file(f.path(), shaders / f.path().filename());
    std::ofstream(shaders / "alpha_probe.frag") << "#version 300 es\nprecision highp float;\nin highp vec2 v_uv;\n"
                                                   "uniform sampler2D u_tex;\nout vec4 o_colour;\nvoid main() {\n"
                                                   "    o_colour = vec4(vec3(texture(u_tex, v_uv).a), 1.0);\n}\n";
    HeadlessPlatform hp(fresh_dir("chr-seam"), FIZZARO_TEST_ASSET_DIR);
    GlesRenderer gles(hp.assets, 600, 1000, shaders.string(), window());
    Platform pf{gles, hp.audio, hp.input, hp.files, hp.clock, hp.desktop.services, hp.assets};
    App app(pf, 3, RoomId::room_init, RoomId::room_game);
    for (int i = 0; i < 11; ++i) app.frame();
    for (int i = 0; i < 20; ++i) {
        hold_still(app.scene().one<oCharacter>(), 0);
        app.frame();
    }
    Renderer& r = gles;
    r.set_view(View{0, 0, 600, 1000, 0});
    r.begin_world(c_black);
    r.set_shader(r.shader("alpha_probe"));
    r.set_alpha_blend(false);
    r.draw_surface(app.scene().one<oRizadozeza>().surf, 0, 0);  // skin pixel (x, y) at screen (x, y)
    r.set_alpha_blend(true);
    r.set_shader(-1);
    r.begin_overlay();
    r.end_frame();
    Picture p;
    ASSERT_TRUE(p.read(gles));
    auto alpha = [&](int x, int y) { return p.at(x, y)[0]; };
    int soft = 0;
    for (int y = 480; y < 520; ++y) {  // the base's bottom edge, 180 skin pixels below the eye
        const int beside = alpha(256 + 12, y);
        if (beside < 10 || beside > 245) continue;
        ++soft;
        EXPECT_NEAR(alpha(256 - 12, y), beside, 2) << "row " << y;
        for (int x = 252; x <= 259; ++x) EXPECT_NEAR(alpha(x, y), beside, 8) << "at " << x << ", row " << y;
    }
    EXPECT_GT(soft, 0) << "no soft edge found along the base";
}
