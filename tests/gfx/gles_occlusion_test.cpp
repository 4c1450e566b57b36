// Batches whose opaque pixels hide what they drew before (the pop-ups' piles): drawn through the
// depth passes, they must leave exactly the picture the same sprites give drawn one by one.
#include <vector>

#include "gfx/gles_fixture.h"

namespace {

// A pile on one page: opaque, faded, turned and scaled sprites overlapping each other, whose
// turned and scaled edges filter into part-transparent pixels.
void draw_pile(Renderer& r, const Sprite& spr, double x, double y, bool one_by_one) {
    for (int i = 0; i < 24; ++i) {
        const double alpha = i % 5 == 3 ? 0.5 : 1;  // some faded: they hide nothing
        const Colour tint = make_colour_rgb(255 - i * 9, 60 + i * 8, (i * 37) % 256);
        r.draw_sprite(spr, 0, x + (i % 6) * 7.3, y + (i / 6) * 9.1, 1.4 + (i % 3) * 0.3, 1.2, i * 17.0, tint, alpha);
        if (one_by_one) r.set_uniform("none", 0.0f);  // ends the batch: each sprite drawn on its own
    }
}

// The world: a background, a pile on page 0, a pile on page 1 over it, then a sprite on top;
// drawn into the world frame (presented by the game) or, with auto-present, straight on the screen.
std::vector<std::uint8_t> draw_world(Renderer& r, Assets& a, bool auto_present, bool one_by_one, int frames,
                                     int* occluding) {
    Picture pic;
    for (int f = 0; f < frames; ++f) {
        r.set_auto_present(auto_present);
        r.begin_world(0x204060);
        r.draw_rectangle(0, 0, 60, 160, 0x808080, 0.7);
        draw_pile(r, a.sprite("sWhite"), 10, 20, one_by_one);
        draw_pile(r, a.sprite("sYellow"), 30, 40, one_by_one);
        r.draw_sprite(a.sprite("sRed"), 0, 50, 60, 1, 1, 0, c_white, 0.6);
        r.begin_overlay();
        if (!auto_present) r.draw_world_frame(0, 0);
        r.end_frame();
        *occluding = r.stats().occluding;
    }
    EXPECT_TRUE(pic.read(r));
    return pic.rgba;
}

}  // namespace

TEST_F(GlesTest, PilesHidingTheirOwnPixelsLeaveThePictureOfTheSpritesDrawnOneByOne) {
    for (const bool auto_present : {false, true}) {
        SCOPED_TRACE(auto_present ? "the world straight on the screen" : "the world frame presented by the game");
        int occluding_alone = 0, occluding_piled = 0;
        const auto alone = draw_world(*r, assets, auto_present, true, 1, &occluding_alone);
        // Two frames: the second must not be hidden by the depths the first left behind.
        const auto piled = draw_world(*r, assets, auto_present, false, 2, &occluding_piled);
        ASSERT_EQ(alone.size(), piled.size());
        int differ = 0;
        for (std::size_t i = 0; i < alone.size(); ++i) differ += alone[i] != piled[i];
        EXPECT_EQ(differ, 0) << "channel values that differ from the sprites drawn one by one";
        EXPECT_EQ(occluding_piled, 2) << "each pile drawn through the depth passes";
        EXPECT_EQ(occluding_alone, 0);
    }
}
