// Draw-call batching: thousands of sprites from one page are a handful of GPU calls, and the
// recording backend predicts the GLES backend's count call for call for a mixed frame.
#include "gfx/gles_fixture.h"
#include "platform/gfx/recording/recording_renderer.h"

namespace {

// Position, angle, tint and alpha differ from sprite to sprite while page, program and blend state
// stay the same, so nothing in the loop should break the batch. The modulos keep each position
// inside the 120 by 160 frame: sprite 130 lands at x 10, y 110.
void many_sprites(Renderer& r, Assets& a, int n) {
    r.begin_world(c_black);
    for (int i = 0; i < n; ++i)
        r.draw_sprite(a.sprite("sRed"), 0, i % 120, (i * 7) % 160, 0.5, 0.5, i * 3.0, make_colour_hsv(i, 255, 255),
                      0.5);
    r.begin_overlay();
    r.end_frame();
}

// Every kind of drawing and every state change that can break a batch.
void mixed_frame(Renderer& r, Assets& a) {
    r.set_view({10, 20, 120, 160, 15});
    r.begin_world(0x203040);
    r.draw_sprite_tiled(a.sprite("sWhite"), 0, 3, 5, 1, 1);
    for (int i = 0; i < 50; ++i) r.draw_sprite(a.sprite("sRed"), 0, i, i);
    r.set_view({12, 20, 120, 160, 15});  // a new view ends the world batch
    r.draw_sprite(a.sprite("sRed"), 0, 3, 3);
    r.set_shader(r.shader("sprite"));  // the plain program by name
    // A uniform the program lacks still counts as a state change, so both backends must treat it
    // alike.
    r.set_uniform("not_in_the_program", 1.0f);
    r.draw_sprite(a.sprite("sRed"), 0, 3, 3);
    r.set_shader(-1);
    r.draw_sprite(a.sprite("sYellow"), 0, 5, 5);              // page 1
    r.draw_text(a.font("fTest"), 5, 5, "AB#BA?", 1, 1, 0.1);  // back to page 0
    r.set_blend(Blend::add);
    r.draw_sprite(a.sprite("sRed"), 0, 9, 9);
    r.set_blend(Blend::normal);
    r.draw_circle(40, 40, 10, 0xFF00FF);
    // The negative radius checks that both backends count such a circle the same way.
    r.draw_circle(50, 40, -10, 0xFF00FF);
    const Point2 fan[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 5}};
    r.draw_triangle_fan(fan, 0x00FFFF);
    // Reuses the first three fan points, which make exactly one triangle.
    r.draw_triangles(std::span(fan, 3), 0x00FFFF);
    r.draw_sprite(a.sprite("sRed"), 0, 7, 7);
    // Identical sprites on either side show whether creating a surface mid-frame splits the batch.
    const SurfaceId s = r.surface_create(32, 32);
    r.draw_sprite(a.sprite("sRed"), 0, 7, 7);
    r.set_target(s);
    r.clear_target(c_black, 0);
    r.draw_sprite(a.sprite("sRed"), 0, 8, 8);
    r.set_colour_write(true, true, true, false);
    r.draw_sprite(a.sprite("sRed"), 0, 8, 8);
    r.set_colour_write(true, true, true, true);
    // Drawing must leave the surface before the overlay, which then uses it as a source.
    r.reset_target();
    r.begin_overlay();
    r.draw_surface(s, 0, 0);
    r.draw_sprite_part(a.sprite("sTrim"), 0, 0, 0, 12, 12, 50, 50);
    r.set_alpha_blend(false);
    r.draw_rectangle(0, 0, 5, 5, c_white);
    r.set_alpha_blend(true);
    r.draw_rectangle(0, 0, 5, 5, c_white);
    r.end_frame();
}

}  // namespace

TEST_F(GlesTest, ThousandsOfSpritesFromOnePageAreAHandfulOfCalls) {
    RecordingRenderer rec(W, H);
    // The casts give the list one element type, so the same limits apply to both backends.
    for (Renderer* r : {static_cast<Renderer*>(gfx.get()), static_cast<Renderer*>(&rec)}) {
        many_sprites(*r, assets, 5000);
        EXPECT_LE(r->stats().draw_calls, 3);
        // A lower bound, since a frame may add quads of its own beyond the 5000 sprites.
        EXPECT_GE(r->stats().quads, 5000);
    }
    EXPECT_EQ(gfx->stats().draw_calls, rec.stats().draw_calls);
}

TEST_F(GlesTest, RecordingBackendCountsTheSameCallsAndQuads) {
    RecordingRenderer rec(W, H);
    // The recorder needs the atlas's page layout to count the switches between sRed and sYellow as
    // the GPU backend does.
    rec.use_pages_of(assets);
    mixed_frame(*gfx, assets);
    mixed_frame(rec, assets);
    EXPECT_EQ(gfx->stats().draw_calls, rec.stats().draw_calls);
    EXPECT_EQ(gfx->stats().quads, rec.stats().quads);
    // Keeps the equalities above from passing on a frame that drew almost nothing.
    EXPECT_GT(rec.stats().draw_calls, 8);
    const TexRect g = gfx->sprite_uvs(assets.sprite("sYellow"), 0), r = rec.sprite_uvs(assets.sprite("sYellow"), 0);
    // sYellow reaches the right edge of its page, so its coordinate there is exactly 1.
    EXPECT_DOUBLE_EQ(g.right, 1.0);
    EXPECT_DOUBLE_EQ(r.right, g.right);
    EXPECT_DOUBLE_EQ(rec.sprite_uvs(assets.sprite("sTrim"), 0).left, 0.5);
}
