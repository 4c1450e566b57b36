// Motion persistence on the real GPU: a blended frame's world shows weight x itself over
// (1 - weight) x the world shown before, as the RGBA8 blend rounds it, and the overlay over it is
// drawn crisp; a frame shown as drawn, a resize or lost surfaces make the next blended frame start
// from itself.
#include <cmath>

#include "gfx/gles_fixture.h"

namespace {

struct Persistence : GlesTest {
    // One frame: the screen cleared to `c` (the top half of the world white when `top_white`),
    // shown with `weight` unless it is 1, read back.
    void show(Colour c, double weight, bool top_white = false) {
        r->begin_world(c);
        if (top_white) r->draw_rectangle(0, 0, W, H / 2.0, c_white, 1);
        if (weight != 1) r->set_persistence(weight);
        r->begin_overlay();
        finish();
    }
    int grey(int x = W / 2, int y = H / 2) const { return px(x, y)[0]; }
};

// The blend of a drawn level over the level shown last, rounded to 8 bits.
int blended(double weight, int drawn, int last) {
    return static_cast<int>(std::lround(weight * drawn + (1 - weight) * last));
}

}  // namespace

// A one-frame white flash on black comes up to about 0.3 of white and dies away over the next
// frames; shown as drawn (weight 1, or never set) it is there at once.
TEST_F(Persistence, OneFrameFlashIsSpreadOverTheFramesAfterIt) {
    const struct {
        double weight;
        bool set;  // set_persistence is called
    } rows[] = {{0.3, true}, {0.5, true}, {1, true}, {1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "weight " << row.weight << (row.set ? "" : ", never set"));
        const double w = row.set ? row.weight : 1;
        show(0x000000, 1);
        show(0x000000, w);
        EXPECT_EQ(grey(), 0) << "black from the start";
        show(c_white, w);
        EXPECT_NEAR(grey(), blended(w, 255, 0), 1) << "the flash's frame";
        for (int f = 1; f <= 4; ++f) {
            const int last = grey();
            show(0x000000, w);
            EXPECT_NEAR(grey(), blended(w, 0, last), 1) << f << " frames after the flash";
        }
        if (w < 1) {
            EXPECT_GT(grey(), 0) << "still fading four frames on";
        }
    }
}

// Each blend works pixel by pixel where the picture was: the white top stays on top.
TEST_F(Persistence, BlendsEachPixelWithTheSamePixelShownBefore) {
    show(0x000000, 0.3, true);
    show(0x000000, 0.3);
    expect_probes(
        {
            {"under the white top shown last", W / 2, H / 4, 179, 179, 179},
            {"under the black bottom shown last", W / 2, 3 * H / 4, 0, 0, 0},
        },
        1);
}

// The first blended frame after a break shows as drawn, never over the picture from before it.
TEST_F(Persistence, StartsFromItselfAfterABreak) {
    enum Break { shown_as_drawn, resize, lost_surfaces };
    const struct {
        const char* what;
        Break brk;
    } rows[] = {{"a frame shown as drawn", shown_as_drawn}, {"a resize", resize}, {"lost surfaces", lost_surfaces}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        show(0x000000, 1);
        for (int f = 0; f < 3; ++f) show(c_white, 0.3);
        ASSERT_EQ(grey(), 255) << "white shown from its first frame";
        if (row.brk == shown_as_drawn) show(0x000000, 1);
        if (row.brk == resize) r->resize(W, H);
        if (row.brk == lost_surfaces) r->discard_surfaces();
        show(0x000000, 0.3);
        EXPECT_EQ(grey(), 0) << "black, not the white from before the break";
        show(c_white, 0.3);
        EXPECT_NEAR(grey(), blended(0.3, 255, 0), 1) << "and blending again from there";
    }
}

// Only the world trails: a square drawn in the overlay shows at once and is gone the frame after,
// whether the world reached the screen by itself or through a program drawing the world frame
// (the post pass), while the world under it keeps fading.
TEST_F(Persistence, TheOverlayOverTheWorldStaysCrisp) {
    for (const bool post_pass : {false, true}) {
        SCOPED_TRACE(post_pass ? "the world frame drawn by the game" : "the world shown by itself");
        r->set_auto_present(!post_pass);
        auto frame = [&](Colour world, bool square) {
            r->begin_world(world);
            r->set_persistence(0.3);
            r->begin_overlay();
            if (post_pass) {
                r->set_alpha_blend(false);
                r->draw_world_frame(0, 0);
                r->set_alpha_blend(true);
            }
            if (square) r->draw_rectangle(0, 0, 20, 20, c_white, 1);
            finish();
        };
        show(0x000000, 1);
        frame(0x000000, false);
        frame(0x000000, true);
        EXPECT_TRUE(near_rgb(px(10, 10), 255, 255, 255, 1)) << "the overlay's square at once";
        frame(c_white, false);
        EXPECT_TRUE(near_rgb(px(10, 10), 77, 77, 77, 1)) << "gone the frame after; the world fading in under it";
        EXPECT_TRUE(near_rgb(px(60, 80), 77, 77, 77, 1)) << "the world beside it, the same";
        frame(c_white, false);
        EXPECT_NEAR(grey(60, 80), blended(0.3, 255, 77), 1) << "and on";
    }
}
