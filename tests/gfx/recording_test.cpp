// The recording backend as game tests use it: what a draw keeps, text measuring by the shared
// layout rules, off-screen image bookkeeping and per-program uniforms. No GPU needed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "gfx/test_atlas.h"
#include "platform/gfx/recording/recording_renderer.h"

class RecordingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(assets.load(test_atlas::make("recording", FIZZARO_SOURCE_DIR "/src/shaders")));
        rec.use_pages_of(assets);
    }
    Assets assets;
    RecordingRenderer rec;
    Renderer& r = rec;
};

TEST_F(RecordingTest, DrawKeepsPlaceStateSpaceAndProgramWithItsUniforms) {
    const ShaderId eye = r.shader("shader_eye");
    r.begin_world(0x123456);
    r.draw_sprite(assets.sprite("sRed"), 2, 10, 20, -1, 2, 45, 0xFF00FF, 0.5);
    r.set_blend(Blend::multiply);
    r.set_shader(eye);
    const float rect[4] = {0, 0, 0.5f, 0.25f};
    r.set_uniform("balltex", rect);
    r.draw_sprite(assets.sprite("sWhite"), 0, 1, 2);
    r.set_shader(-1);
    r.set_blend(Blend::normal);
    r.begin_overlay();
    r.draw_text(assets.font("fTest"), 5, 6, "AB#A", 2, 2, 0.1, c_white, 1, HAlign::centre);
    r.end_frame();

    const DrawCommand* red = rec.first("sRed");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->frame, 2);
    EXPECT_EQ(red->xscale, -1);
    EXPECT_EQ(red->rot, 45);
    EXPECT_EQ(red->tint, 0xFF00FFu);
    EXPECT_FALSE(red->overlay);
    EXPECT_EQ(red->shader, -1);
    const DrawCommand* ball = rec.first("sWhite");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->blend, Blend::multiply);
    EXPECT_EQ(ball->shader_name, "shader_eye");
    EXPECT_EQ(ball->uniforms.at("balltex"), (std::vector<float>{0, 0, 0.5f, 0.25f}));
    ASSERT_EQ(rec.find_text("AB").size(), 1u);
    EXPECT_TRUE(rec.find_text("AB")[0]->overlay);
    EXPECT_EQ(rec.find_text("AB")[0]->halign, HAlign::centre);
    EXPECT_EQ(rec.count("sYellow"), 0);
    EXPECT_EQ(rec.stats().quads, 1 + 1 + 3);  // two sprites, three glyphs (the world went straight on)
    rec.clear();
    EXPECT_TRUE(rec.commands().empty());
}

TEST_F(RecordingTest, TextMeasuresByLinesWithUnknownCharactersAsSpaces) {
    const Font& f = assets.font("fTest");  // A advances 10, B 6, no space glyph: space = 0.3 x 12
    struct Case {
        const char* text;
        double w, h;
    };
    const Case cases[] = {
        {"", 0, 12}, {"AB", 16, 12}, {"AB#A", 16, 24}, {"A#ABBB", 28, 24}, {"A?A", 23.6, 12}, {"##", 0, 36},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(r.text_width(f, c.text), c.w, 1e-9) << c.text;
        EXPECT_NEAR(r.text_height(f, c.text), c.h, 1e-9) << c.text;
    }
}

TEST_F(RecordingTest, SurfacesTrackLifeTargetsAndDiscarding) {
    const SurfaceId a = r.surface_create(512, 512), b = r.surface_create(256, 128);
    EXPECT_EQ(r.surface_width(b), 256);
    EXPECT_EQ(r.surface_height(b), 128);
    r.begin_world(c_black);
    r.set_target(a);
    r.set_target(b);
    r.draw_sprite(assets.sprite("sRed"), 0, 0, 0);
    EXPECT_EQ(rec.last("sRed")->target, b);
    r.reset_target();
    EXPECT_EQ(rec.current_target(), a);
    r.reset_target();
    r.surface_free(a);
    EXPECT_FALSE(r.surface_exists(a));
    EXPECT_TRUE(r.surface_exists(b));
    std::string png;
    EXPECT_TRUE(r.surface_png(b, png));
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_FALSE(r.surface_png(a, png));
    r.discard_surfaces();
    EXPECT_FALSE(r.surface_exists(b));
    EXPECT_NE(r.surface_create(8, 8), b);  // ids are never reused, so stale ones stay dead
}

TEST_F(RecordingTest, TiledSpriteCoversTheTurnedViewAndUvsComeFromThePage) {
    r.set_view({0, 0, 100, 100, 0});
    r.begin_world(c_black);
    r.draw_sprite_tiled(assets.sprite("sWhite"), 0, 0, 0, 1, 1);  // 16 px tiles: 7 x 7 over 100 px
    r.end_frame();
    EXPECT_EQ(rec.stats().quads, 49);
    r.set_view({0, 0, 100, 100, 45});
    r.begin_world(c_black);
    r.draw_sprite_tiled(assets.sprite("sWhite"), 0, 0, 0, 1, 1);
    r.end_frame();
    EXPECT_GT(rec.stats().quads, 49);  // the turned view's bounding box is larger
    const TexRect uv = r.sprite_uvs(assets.sprite("sWhite"), 0);
    EXPECT_DOUBLE_EQ(uv.left, 0.25);
    EXPECT_DOUBLE_EQ(uv.right, 0.5);
    EXPECT_DOUBLE_EQ(uv.bottom, 0.25);
}

// A long run through this backend (the runner's fallback when no GLES context opens) keeps one
// frame of commands, not every frame it ever drew.
TEST_F(RecordingTest, LastFrameOnlyKeepsOneFrameOfCommands) {
    rec.keep_last_frame_only(true);
    std::size_t one_frame = 0;
    for (int frame = 0; frame < 500; ++frame) {
        r.begin_world(c_black);
        for (int k = 0; k <= frame % 3; ++k) r.draw_sprite(assets.sprite("sRed"), 0, k, 0);
        r.begin_overlay();
        r.end_frame();
        if (frame == 2) one_frame = rec.commands().size();
    }
    EXPECT_EQ(rec.commands().size(), one_frame - 1);  // the last frame drew two sprites, not three
    EXPECT_EQ(rec.count("sRed"), 2);
}
