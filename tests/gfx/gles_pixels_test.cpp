// Pixel probes of the GLES renderer drawing offscreen: placement, blends, alpha blending off, the
// colour write mask, off-screen images saved as PNG, and the camera mapping.
#include <stb_image.h>

#include <cmath>
#include <filesystem>

#include "gfx/gles_fixture.h"

// Draws small scenes offscreen through the renderer `r` and compares single pixels with colours
// worked out by hand. A frame opens with begin_world, which sets the background, then usually goes
// on to begin_overlay for drawing in screen coordinates; finish() comes before any screen pixel is
// read. Blend mode, alpha blending, colour mask, target and view are state held by the renderer,
// so the order of the calls decides what a draw produces. Off-screen images are also checked apart
// from the screen, by decoding their PNG and by using an id after its image is discarded.
TEST_F(GlesTest, SpritesLandWhereDrawnWithOriginTrimScaleAndRotation) {
    r->begin_world(c_black);
    r->begin_overlay();
    r->draw_sprite(assets.sprite("sRed"), 0, 40, 50);               // origin (8, 8): covers 32..48
    r->draw_sprite(assets.sprite("sTrim"), 0, 80, 80);              // texels at +(8, 4), 8 x 8
    r->draw_sprite(assets.sprite("sHalf"), 0, 10, 100);             // 8 texels = 16 art pixels
    // Were the angle ignored, the square would cover y 140..156 and light the probe at (68, 146),
    // which must stay black.
    r->draw_sprite(assets.sprite("sWhite"), 0, 60, 140, 1, 1, 90);  // turned up: x 60..76, y 124..140
    r->draw_sprite(assets.sprite("sWhite"), 0, 110, 20, -1, 1);     // mirrored: x 94..110
    finish();
    // A probe is a label, a pixel and the RGB expected there. The points sit just inside or
    // outside an edge: the red square starts at (40 - 8, 50 - 8) = (32, 42), so (33, 43) is one
    // pixel in from its corner.
    expect_probes({
        {"red square at its origin", 40, 50, 255, 0, 0},
        {"red square's top-left corner", 33, 43, 255, 0, 0},
        {"left of the red square", 30, 50, 0, 0, 0},
        {"right of the red square", 50, 50, 0, 0, 0},
        {"trimmed sprite's texels", 90, 86, 0, 0, 255},
        {"trimmed sprite's empty margin", 84, 82, 0, 0, 0},
        {"half-texel sprite at twice its texels", 24, 114, 0, 255, 0},
        {"sprite turned 90 degrees, above its origin", 68, 130, 255, 255, 255},
        {"turned sprite, not below its origin", 68, 146, 0, 0, 0},
        {"mirrored sprite, left of its origin", 100, 28, 255, 255, 255},
        {"mirrored sprite, not right of its origin", 114, 28, 0, 0, 0},
    });
}

// fTest: "A" advances 10 (glyph 8 x 8 at +0, +2), "B" advances 6 (glyph at +1, +2); lines are 12.
TEST_F(GlesTest, TextLinesAlignEachOnTheirOwnAndPartsOfFramesScale) {
    r->begin_world(c_black);
    r->begin_overlay();
    // '#' breaks the line, and a line is centred by its own advance: A starts at 60 - 10/2 = 55, B
    // at 60 - 6/2 = 57 plus its glyph offset of 1.
    r->draw_text(assets.font("fTest"), 60, 20, "A#B", 1, 1, 0, c_white, 1, HAlign::centre);  // A 55..63, B 58..66
    r->draw_text(assets.font("fTest"), 110, 150, "BA", 1, 1, 0, 0xFF0000, 1, HAlign::right, VAlign::bottom);
    // The part's top left lands on the given point and the sprite's origin of (8, 8) plays no
    // role, hence red up to x 26 and y 108.
    r->draw_sprite_part(assets.sprite("sRed"), 0, 4, 4, 8, 4, 10, 100, 2, 2);  // 16 x 8 at (10, 100)
    finish();
    expect_probes({
        {"centred line 1: A", 56, 26, 255, 255, 255},
        {"centred line 1: right of A", 64, 26, 0, 0, 0},
        {"centred line 2: B", 60, 38, 255, 255, 255},
        {"centred line 2: left of B", 57, 38, 0, 0, 0},
        {"the gap between the lines", 60, 31, 0, 0, 0},
        {"right-aligned BA, bottom line: A", 97, 144, 255, 0, 0},  // "BA" ends at 110, its box at 138..150
        {"right-aligned BA: above its box", 97, 136, 0, 0, 0},
        {"part of a frame, scaled 2", 24, 106, 255, 0, 0},
        {"right of the scaled part", 28, 106, 0, 0, 0},
        {"below the scaled part", 20, 110, 0, 0, 0},
    });
}

// Every case is drawn over the same mid grey, 128 a channel, in a column of its own, so no case
// blends with another's result.
TEST_F(GlesTest, BlendModesGiveTheExpectedColours) {
    // `c` and `alpha` are what is drawn; `r`, `g`, `b` are what must be left on the grey.
    struct Case {
        Blend blend;
        Colour c;
        double alpha;
        int r, g, b;
    };
    // Normal red at 0.5 gives 255 × 0.5 + 128 × 0.5 = 192 and 64 in the other channels. Add scales
    // by alpha first, 128 + 128 × 0.5 = 192, and stops at 255. Multiply gives 128 × 128 / 255 =
    // 64, and alpha fades it towards the background, so black at 0.5 leaves 64.
    const Case cases[] = {
        {Blend::normal, 0xFF0000, 0.5, 192, 64, 64},     {Blend::normal, 0x00FF00, 0.0, 128, 128, 128},
        {Blend::add, 0x404040, 1.0, 192, 192, 192},      {Blend::add, 0xFFFFFF, 1.0, 255, 255, 255},
        {Blend::add, 0x800000, 0.5, 192, 128, 128},      {Blend::multiply, 0x808080, 1.0, 64, 64, 64},
        {Blend::multiply, 0xFF0000, 1.0, 128, 0, 0},     {Blend::multiply, 0x000000, 0.5, 64, 64, 64},
        {Blend::multiply, 0xFFFFFF, 1.0, 128, 128, 128},
    };
    r->begin_world(0x808080);
    r->begin_overlay();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        r->set_blend(cases[i].blend);
        r->draw_rectangle(double(i) * 10, 0, double(i) * 10 + 10, 10, cases[i].c, cases[i].alpha);
    }
    r->set_blend(Blend::normal);
    finish();
    // Indexed by the enumerator's value, so the order here must follow that of Blend.
    const char* const blends[] = {"normal", "add", "multiply"};
    // Column i spans 10i to 10i + 10, so x = 10i + 5 reads its middle.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(near_rgb(px(int(i) * 10 + 5, 5), cases[i].r, cases[i].g, cases[i].b))
            << "case " << i << ": " << blends[static_cast<int>(cases[i].blend)] << " #" << std::hex << cases[i].c
            << std::dec << " at alpha " << cases[i].alpha << " over grey";
}

// One off-screen image, drawn into with blending off and a channel mask, saved and read back.
TEST_F(GlesTest, OffscreenImageSavesAsPngTopRowFirstWithAlphaAndMask) {
    const SurfaceId s = r->surface_create(32, 16);
    ASSERT_TRUE(r->surface_exists(s));
    EXPECT_EQ(r->surface_width(s), 32);
    EXPECT_EQ(r->surface_height(s), 16);
    r->begin_world(c_black);
    r->set_target(s);
    r->clear_target(0x0000FF, 1);
    r->draw_rectangle(0, 0, 32, 4, 0xFF0000, 1);  // rows 0..3 red
    // With blending on, the half-transparent green would mix with the blue beneath it. Off, it
    // overwrites colour and alpha alike, leaving full green with alpha near 128.
    r->set_alpha_blend(false);
    r->draw_rectangle(0, 8, 32, 12, 0x00FF00, 0.5);  // rows 8..11 replaced, alpha too
    r->set_alpha_blend(true);
    // Green, blue and alpha keep what the clear left, so white over blue ends as (255, 0, 255,
    // 255).
    r->set_colour_write(true, false, false, false);
    r->draw_rectangle(0, 12, 32, 16, 0xFFFFFF, 1);  // rows 12..15: red channel only
    // The mask is put back before the target changes, or the image drawn on screen below would
    // lose its green and blue.
    r->set_colour_write(true, true, true, true);
    r->reset_target();
    r->begin_overlay();
    r->draw_surface(s, 0, 0, 2, 2);
    finish();
    std::string png;
    ASSERT_TRUE(r->surface_png(s, png));
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, which the stride of 4 in
    // `at` relies on; `n` only receives the file's own count.
    stbi_uc* img = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w,
                                         &h, &n, 4);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 16);
    auto at = [&](int x, int y) {
        const stbi_uc* p = img + (y * w + x) * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(5, 1), (Rgba{255, 0, 0, 255})) << "PNG: red rows 0..3 first, top row first";
    EXPECT_EQ(at(5, 6), (Rgba{0, 0, 255, 255})) << "PNG: the blue clear under them";
    EXPECT_TRUE(near_rgb(at(5, 9), 0, 255, 0)) << "PNG: green rows drawn with blending off";
    // 0.5 × 255 is 127.5, so the tolerance admits rounding either way.
    EXPECT_NEAR(at(5, 9)[3], 128, 2) << "PNG: and their alpha kept";
    EXPECT_EQ(at(5, 14), (Rgba{255, 0, 255, 255})) << "PNG: white through the red-only mask over blue";
    // `at` reads from `img`, so this has to follow its last use.
    stbi_image_free(img);
    expect_probes({
        // drawn on screen the same way up, scaled 2
        {"image's red top rows on screen", 4, 2, 255, 0, 0},
        {"image's blue rows below them", 4, 12, 0, 0, 255},
        {"right of the image", 70, 12, 0, 0, 0},
    });
}

// No pixel is probed here: what counts is that calls given the stale id return, reporting a width
// of 0 and a failed PNG.
TEST_F(GlesTest, DiscardedImagesAreGoneAndCanBeMadeAgain) {
    const SurfaceId s = r->surface_create(16, 16);
    r->discard_surfaces();
    EXPECT_FALSE(r->surface_exists(s));
    EXPECT_EQ(r->surface_width(s), 0);
    r->begin_world(c_black);
    r->set_target(s);  // a stale id is harmless: drawing goes on in the world
    r->draw_rectangle(0, 0, 4, 4, 0xFF0000, 1);
    r->reset_target();
    r->draw_surface(s, 0, 0);
    std::string png;
    EXPECT_FALSE(r->surface_png(s, png));
    const SurfaceId again = r->surface_create(16, 16);
    EXPECT_TRUE(r->surface_exists(again));
    // A new image gets a different id, so code still holding the old one does not end up drawing
    // the new image.
    EXPECT_NE(again, s);
    r->begin_overlay();
    finish();
}

// A world point drawn through a turned, shifted view shows at the overlay point whose
// overlay-to-world mapping gives it: world = v + (W/2, H/2) + R(a) (screen - (W/2, H/2)).
TEST_F(GlesTest, CameraShowsWorldPointsWhereTheOverlayMappingSays) {
    // The view is as large as the screen, so the scale is 1 and only the 30 degree turn and the
    // (13, -7) shift are tested.
    const double a = 30, vx = W / 2.0 + 13, vy = H / 2.0 - 7;
    r->set_view({vx, vy, double(W), double(H), a});
    const double rad = a * 3.14159265358979 / 180, sx = 100, sy = 30;
    auto to_world = [&](double x, double y, double ang) {
        const double dx = x - W / 2.0, dy = y - H / 2.0;
        return std::pair{vx + W / 2.0 + dx * std::cos(ang) - dy * std::sin(ang),
                         vy + H / 2.0 + dx * std::sin(ang) + dy * std::cos(ang)};
    };
    const auto [wx, wy] = to_world(sx, sy, rad);
    // The two world points lie 60 degrees apart about the view's centre, so their distance equals
    // that of (100, 30) from the screen's centre, and the squares stay apart only while that is
    // well over their size.
    const auto [mx, my] = to_world(sx, sy, -rad);  // where a wrong turning direction would put it
    for (const bool present : {true, false}) {     // straight to the screen, or through the frame texture
        r->set_auto_present(present);
        r->begin_world(c_black);
        r->draw_rectangle(wx - 3, wy - 3, wx + 3, wy + 3, 0xFF0000, 1);
        // Drawn in green so that a view turned the wrong way shows green at the probe instead of
        // red.
        r->draw_rectangle(mx - 3, my - 3, mx + 3, my + 3, 0x00FF00, 1);
        r->begin_overlay();
        // With auto-present off the world reaches the screen only through this call.
        if (!present) r->draw_world_frame(0, 0);
        finish();
        EXPECT_TRUE(near_rgb(px(int(sx), int(sy)), 255, 0, 0))
            << "the world point under overlay (100, 30), " << (present ? "presented directly" : "through the frame");
    }
    EXPECT_EQ(r->view().angle, a);
}

TEST_F(GlesTest, ShapesAndTiledTrimmedSpritesFillWhereTheySay) {
    r->begin_world(c_black);
    r->begin_overlay();
    // Tile (1, 1) starts at (32, 32), so its texels cover x 40..48 and y 36..44; the probe at (44,
    // 50) falls in the empty margin below them.
    r->draw_sprite_tiled(assets.sprite("sTrim"), 0, 0, 0, 1, 1);  // 32 px grid, texels at +(8..16, 4..12)
    // The corner probe (68, 138) is 8 off on both axes, about 11.3 from the centre, so it is
    // outside the radius of 10 yet inside the bounding box.
    r->draw_circle(60, 130, -10, 0xFFFF00);                       // a negative radius draws the same disc
    // The long side runs along x + y = 210: (93, 103) sums to 196 and is inside, (107, 117) sums
    // to 224 and is outside.
    const Point2 tri[] = {{90, 100}, {110, 100}, {90, 120}};
    r->draw_triangles(tri, 0x00FF00);
    finish();
    expect_probes({
        {"tile (1, 1)'s texels", 44, 40, 0, 0, 255},
        {"tile (3, 2)'s texels", 108, 72, 0, 0, 255},
        {"tile (1, 1)'s empty margin", 44, 50, 0, 0, 0},
        {"disc's centre", 60, 130, 255, 255, 0},
        {"disc, near its right edge", 68, 130, 255, 255, 0},
        {"outside the disc, inside its box", 68, 138, 0, 0, 0},
        {"triangle, by its right angle", 93, 103, 0, 255, 0},
        {"beyond the triangle's long side", 107, 117, 0, 0, 0},
    });
}
