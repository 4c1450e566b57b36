// Game programs on the GLES renderer: uniforms of every accepted shape, a second texture, the
// world frame redrawn through a program with auto-present off, and a broken program stopping
// the process with its file and line.
#include <filesystem>

#include "gfx/gles_fixture.h"

namespace {
// Each output channel depends on different inputs, so a wrong pixel points at what failed: red
// needs u_red and u_third, green needs u_gb[0], blue needs u_second and c2.z. A uniform that never
// arrives stays 0 and blackens its channel.
const char* probe_frag = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform sampler2D u_second;
uniform sampler2D u_third;
uniform float u_red;
uniform float u_gb[2];
uniform vec3 c2;
out vec4 o_colour;
void main() {
    o_colour = vec4(u_red * texture(u_third, vec2(0.1)).r, u_gb[0], texture(u_second, vec2(0.5)).b * c2.z, 1.0);
}
)";

// The .gbr swizzle moves green into red, so (0, 1, 0) comes out as (1, 0, 0). A frame copied
// without the program would stay green.
const char* swap_frag = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 o_colour;
void main() { o_colour = vec4(texture(u_tex, v_uv).gbr, 1.0); }
)";

const char* broken_frag = R"(#version 300 es
precision mediump float;
out vec4 o_colour;
void main() { o_colour = vec4(1.0) + undefined_thing; }
)";
}  // namespace

TEST_F(GlesTest, ProgramReceivesFloatsArraysVectorsAndSecondTextures) {
    test_atlas::write_shader(dir, "probe", probe_frag);
    const SurfaceId blue = r->surface_create(8, 8);
    r->begin_world(c_black);
    r->set_target(blue);
    // Pure blue feeds only the blue channel of the probe, through u_second.
    r->clear_target(0x0000FF, 1);
    r->reset_target();
    r->begin_overlay();
    const ShaderId p = r->shader("probe");
    EXPECT_EQ(r->shader("probe"), p);
    r->set_shader(p);
    EXPECT_EQ(r->current_shader(), p);
    r->set_uniform("u_red", 1.0f);
    // The array lengths match the uniforms: two floats for u_gb[2], three for the vec3 c2. A green
    // of 0.5 is 127.5 of 255, hence the 128 expected below.
    const float gb[2] = {0.5f, 0.0f}, c2[3] = {0, 0, 1};
    r->set_uniform("u_gb", gb);
    r->set_uniform("c2", c2);
    r->set_uniform("not_there", 1.0f);  // unknown names are ignored
    r->set_sampler("u_second", blue);
    // Red has no blue and blue has no red, so if both samplers read the same texture, one output
    // channel would go black.
    r->set_sampler("u_third", assets.sprite("sRed"), 0);  // each second texture has a unit of its own
    r->draw_rectangle(0, 0, 20, 20, c_white, 1);
    r->set_shader(-1);
    r->draw_rectangle(20, 0, 40, 20, 0x00FF00, 1);
    finish();
    expect_probes({
        {"through the program: u_red, u_gb, the blue image and c2", 10, 10, 255, 128, 255},
        {"after the program is reset: plain green", 30, 10, 0, 255, 0},
    });
}

TEST_F(GlesTest, WorldFrameRedrawnThroughAProgramWhenAutoPresentIsOff) {
    test_atlas::write_shader(dir, "swap", swap_frag);
    r->set_auto_present(false);
    r->begin_world(0x00FF00);
    r->begin_overlay();
    r->set_shader(r->shader("swap"));
    // With blending off, the redrawn frame replaces what is on the screen instead of mixing with
    // it.
    r->set_alpha_blend(false);
    r->draw_world_frame(0, 0);
    r->set_alpha_blend(true);
    r->set_shader(-1);
    finish();
    // Opposite corners are probed to show that the redraw covers the whole screen.
    expect_probes({
        {"green world swapped to red, top left", 5, 5, 255, 0, 0},
        {"green world swapped to red, bottom right", W - 3, H - 3, 255, 0, 0},
    });

    r->begin_world(0x00FF00);  // still off: nothing shows unless the game draws it
    r->begin_overlay();
    finish();
    expect_probes({{"world not redrawn: nothing shows", 5, 5, 0, 0, 0}});
}

// The world frame (2.3 MiB at the game's size) goes once unused as long as a page would be, and is
// made again by the next frame drawn into it, which shows as drawn.
TEST_F(GlesTest, TheWorldFrameGoesOnceUnusedAndComesBackWhenDrawnInto) {
    const auto through_world_frame = [&](Colour c) {
        r->set_auto_present(false);
        r->begin_world(c);
        r->begin_overlay();
        r->draw_world_frame(0, 0);
        finish();
    };
    through_world_frame(0x00FF00);
    expect_probes({{"drawn through the world frame", 5, 5, 0, 255, 0}});
    ASSERT_TRUE(gfx->world_frame_held());
    r->set_auto_present(true);
    const auto on_the_screen = [&] {
        r->begin_world(c_black);
        r->begin_overlay();
        r->end_frame();
    };
    for (int i = 0; i < GlesRenderer::kIdlePageFrames - 2; ++i) on_the_screen();
    EXPECT_TRUE(gfx->world_frame_held()) << "let go before it had gone unused a page's while";
    on_the_screen();
    EXPECT_FALSE(gfx->world_frame_held());
    through_world_frame(0x0000FF);
    expect_probes({{"drawn through the world frame made again", 5, 5, 0, 0, 255}});
    EXPECT_TRUE(gfx->world_frame_held());
}

TEST(GlesProgramDeathTest, BrokenProgramStopsWithFileAndLine) {
    // The threadsafe style runs the test binary afresh for each death test instead of carrying on
    // from a bare fork, so the child repeats the setup above the EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string dir = test_atlas::make("broken", FIZZARO_SOURCE_DIR "/src/shaders");
    test_atlas::write_shader(dir, "broken", broken_frag);
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    // The renderer is built inside the statement, so it lives only in the child that is expected
    // to exit. The pattern is matched against the child's stderr.
    EXPECT_EXIT(
        {
            GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
            gfx.shader("broken");
        },
        ::testing::ExitedWithCode(1), "^fizzaro: .*broken\\.frag:4: .*undefined_thing");
    EXPECT_EXIT(
        {
            GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, dir + "/shaders", GlesTest::window());
            gfx.shader("missing");
        },
        ::testing::ExitedWithCode(1), "^fizzaro: .*missing\\.frag:0: cannot read");
}

// Every program the game ships compiles and links with the shared vertex shader on this driver.
TEST(GlesProgramDeathTest, EveryShippedProgramBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!GlesTest::window()) GTEST_SKIP() << "no OpenGL ES 3.0 context could be made: " << GlesTest::why();
    const std::string shaders = FIZZARO_SOURCE_DIR "/src/shaders";
    // The atlas folder only supplies assets here; the renderer below reads programs straight from
    // the source folder.
    const std::string dir = test_atlas::make("shipped", shaders);
    Assets assets;
    ASSERT_TRUE(assets.load(dir));
    for (const auto& f : std::filesystem::directory_iterator(shaders)) {
        if (f.path().extension() != ".frag") continue;
        const std::string name = f.path().stem().string();
        // One child per program lets the loop go on to the next after a failure. The explicit
        // exit(0) is needed because a death test fails if its statement simply returns, and it is
        // reached only when shader() has not ended the process. The empty pattern accepts whatever
        // was printed.
        EXPECT_EXIT(
            {
                GlesRenderer gfx(assets, GlesTest::W, GlesTest::H, shaders, GlesTest::window());
                gfx.shader(name);
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << name;
    }
}
