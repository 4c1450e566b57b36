// Hidden-pixel culling in the world: the world's draws held back and drawn under the depths of
// the opaque pixels above them must leave exactly the picture they give drawn plainly.
#include <utility>
#include <vector>

#include "gfx/gles_fixture.h"

namespace {

// A background-like pattern over the whole world, reading a uniform and a second texture.
const char* pattern_frag = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform sampler2D u_second;
uniform float u_phase;
out vec4 o_colour;
void main() {
    float s = fract(gl_FragCoord.x * 0.07 + gl_FragCoord.y * 0.03 + u_phase);
    o_colour = vec4(s, texture(u_second, vec2(0.5)).b * u_phase, 1.0 - s, 1.0) * v_colour.a;
}
)";

// A pile on one page: opaque, faded, turned and scaled sprites overlapping each other, whose
// turned and scaled edges filter into part-transparent pixels.
void draw_pile(Renderer& r, const Sprite& spr, double x, double y, bool one_by_one) {
    for (int i = 0; i < 24; ++i) {
        const double alpha = i % 5 == 3 ? 0.5 : 1;  // some faded: they hide nothing
        const Colour tint = make_colour_rgb(255 - i * 9, 60 + i * 8, (i * 37) % 256);
        r.draw_sprite(spr, 0, x + (i % 6) * 7.3, y + (i / 6) * 9.1, 1.4 + (i % 3) * 0.3, 1.2, i * 17.0, tint, alpha);
        if (one_by_one) r.set_uniform("none", 0.0f);  // ends the batch: each sprite a draw of its own
    }
}

struct World {
    std::vector<std::uint8_t> rgba;
    int culled = 0;  // draws of the last frame drawn under the culling
};

// The world: two full-screen pattern draws with different uniforms (the second multiplied over
// the first), a pile on page 0, a pile on page 1 drawn sprite by sprite, an image, a view change,
// then a faded sprite on top; into the world frame (presented by the game) or, with auto-present,
// straight on the screen. `crowd` adds more draws than the renderer holds back at once.
World draw_world(GlesRenderer& r, Assets& a, SurfaceId blue, bool auto_present, bool crowd, int frames) {
    World out;
    const ShaderId pattern = r.shader("pattern");
    for (int f = 0; f < frames; ++f) {
        r.set_auto_present(auto_present);
        r.begin_world(0x204060);
        r.set_view({0, 0, GlesTest::W, GlesTest::H, 0});
        r.set_shader(pattern);
        r.set_sampler("u_second", blue);
        r.set_uniform("u_phase", 0.25f + 0.5f * f);
        r.draw_rectangle(0, 0, GlesTest::W, GlesTest::H, c_white, 1);
        r.set_uniform("u_phase", 0.6f);
        r.set_blend(Blend::multiply);
        r.draw_rectangle(20, 90, 110, 150, c_white, 0.8);
        r.set_blend(Blend::normal);
        r.set_shader(-1);
        draw_pile(r, a.sprite("sWhite"), 10, 20, false);
        draw_pile(r, a.sprite("sYellow"), 30, 40, true);
        for (int i = 0; crowd && i < 2500; ++i) {
            r.draw_sprite(a.sprite(i % 2 ? "sRed" : "sWhite"), 0, (i * 7) % 110, (i * 13) % 150, 0.3, 0.3, i, c_white,
                          1);
            r.set_uniform("none", 0.0f);
        }
        r.draw_surface(blue, 70, 100, 3, 2, 10, c_white, 1);
        r.set_view({-6, 4, GlesTest::W, GlesTest::H, 7});
        r.draw_rectangle(60, 10, 100, 50, 0xC03020, 1);
        r.draw_sprite(a.sprite("sRed"), 0, 50, 60, 1, 1, 0, c_white, 0.6);
        r.begin_overlay();
        if (!auto_present) r.draw_world_frame(0, 0);
        r.end_frame();
        out.culled = r.stats().occluding;
    }
    Picture pic;
    EXPECT_TRUE(pic.read(r));
    out.rgba = pic.rgba;
    return out;
}

}  // namespace

TEST_F(GlesTest, CulledWorldLeavesThePictureOfTheWorldDrawnPlainly) {
    test_atlas::write_shader(dir, "pattern", pattern_frag);
    const SurfaceId blue = gfx->surface_create(8, 8);
    gfx->begin_world(c_black);
    gfx->set_target(blue);
    gfx->clear_target(0x3050FF, 1);
    gfx->reset_target();
    gfx->end_frame();
    for (const auto& [auto_present, crowd] : {std::pair{false, false}, {true, false}, {false, true}}) {
        SCOPED_TRACE(auto_present ? "the world straight on the screen" : "the world frame presented by the game");
        SCOPED_TRACE(crowd ? "a crowd of draws" : "a few draws");
        // Two frames: the second must not be hidden by the depths the first left behind.
        gfx->set_hidden_pixel_culling(false);
        const World plain = draw_world(*gfx, assets, blue, auto_present, crowd, 2);
        gfx->set_hidden_pixel_culling(true);
        const World culled = draw_world(*gfx, assets, blue, auto_present, crowd, 2);
        ASSERT_EQ(plain.rgba.size(), culled.rgba.size());
        int differ = 0;
        for (std::size_t i = 0; i < plain.rgba.size(); ++i) differ += plain.rgba[i] != culled.rgba[i];
        EXPECT_EQ(differ, 0) << "channel values that differ from the same frames drawn plainly";
        EXPECT_EQ(culled.culled, crowd ? 2530 : 30) << "every draw of the world under the culling";
        EXPECT_EQ(plain.culled, 0);
    }
}
