// The game's post program on the real GPU: the finished world frame redrawn grey by "sat" and
// with its red and blue drawn apart by ("xs", "ys"), a zero offset leaving one image.
#include "gfx/gles_fixture.h"

namespace {

struct PostPass : GlesTest {
    void SetUp() override {
        GlesTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(test_atlas::copy_game_shader(dir, "shader_postfx"));
    }
    // A blue world with a red band over columns 40..79, redrawn through the post program.
    void frame(float sat, float xs, float ys) {
        r->set_auto_present(false);
        r->begin_world(0x0000FF);
        r->draw_rectangle(40, 0, 80, H, 0xFF0000, 1);
        r->begin_overlay();
        r->set_shader(r->shader("shader_postfx"));
        r->set_uniform("sat", sat);
        r->set_uniform("xs", xs);
        r->set_uniform("ys", ys);
        r->set_alpha_blend(false);
        r->draw_world_frame(0, 0);
        r->set_alpha_blend(true);
        r->set_shader(-1);
        finish();
    }
};

}  // namespace

TEST_F(PostPass, GreyBySaturation) {
    const struct {
        float sat;
        Rgba red, blue;  // the band and the ground
    } rows[] = {
        {1, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {0.5f, {166, 38, 38, 255}, {15, 15, 142, 255}},
        {0, {76, 76, 76, 255}, {29, 29, 29, 255}},
    };
    for (const auto& row : rows) {
        frame(row.sat, 0, 0);
        EXPECT_TRUE(near_rgb(px(60, 80), row.red[0], row.red[1], row.red[2], 3)) << "the red band at sat " << row.sat;
        EXPECT_TRUE(near_rgb(px(10, 80), row.blue[0], row.blue[1], row.blue[2], 3))
            << "the blue ground at sat " << row.sat;
    }
}

// With xs = 0.1 (12 pixels) red is read 12 pixels to the right and blue 12 to the left: left of
// the band its red copy shows over the ground (magenta), right of it the ground has lost its blue
// to the band (black), and the band itself keeps its red.
TEST_F(PostPass, ColourSplitByOffset) {
    frame(1, 0.1f, 0);
    expect_probes({
        {"left of the band: its red copy over the ground", 32, 80, 255, 0, 255},
        {"right of the band: the ground's blue gone to it", 84, 80, 0, 0, 0},
        {"the band keeps its red", 60, 80, 255, 0, 0},
        {"the ground far from the band", 10, 80, 0, 0, 255},
    });
    // Down the screen: a vertical offset leaves a vertical band alone.
    frame(1, 0, 0.1f);
    expect_probes({
        {"vertical split: the band", 60, 80, 255, 0, 0},
        {"vertical split: the ground beside it", 32, 80, 0, 0, 255},
    });
}
