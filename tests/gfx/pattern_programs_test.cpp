// The three background pattern programs on the real GPU: each compiles, draws a real pattern (not
// one flat colour) in opaque pixels, looks different in frenzy, and comes back to the same picture
// when its phase "n" has run one whole loop, so the animation never jumps; and each samples only
// its own frame, never the texels around it on the page (a seam or a step on the screen).
#include <algorithm>
#include <cmath>

#include "gfx/gles_fixture.h"

namespace {

struct Patterns : GlesTest {
    // The program over the whole frame on `sprite` (sWhite unless said), tinted `tint`, with c2 white.
    void draw(const char* program, float n, float zoq, Colour tint, const char* sprite = "sWhite") {
        const Sprite& spr = assets.sprite(sprite);
        const TexRect t = r->sprite_uvs(spr, 0);
        const float c2[3] = {1, 1, 1}, scrd[4] = {float(t.left), float(t.top), float(t.right), float(t.bottom)};
        r->begin_world(0x000000);
        r->set_shader(r->shader(program));
        r->set_uniform("n", n);
        r->set_uniform("ratio", float(H) / W);
        r->set_uniform("zoq", zoq);
        r->set_uniform("c2", c2);
        r->set_uniform("scrd", scrd);
        r->set_alpha_blend(false);
        r->draw_sprite(spr, 0, 0, 0, double(W) / spr.w, double(H) / spr.h, 0, tint);
        r->set_alpha_blend(true);
        r->set_shader(-1);
        r->begin_overlay();
        finish();
    }
    // Share of pixels whose colour differs by more than `tol` in some channel.
    static double differ(const Picture& a, const Picture& b, int tol) {
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgba p = a.rgba_at(x, y), q = b.rgba_at(x, y);
                n += std::abs(p[0] - q[0]) > tol || std::abs(p[1] - q[1]) > tol || std::abs(p[2] - q[2]) > tol;
            }
        return double(n) / (W * H);
    }
    // Standard deviation of the brightness over the frame.
    double spread() const {
        double sum = 0, sq = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgba p = px(x, y);
                const double l = (p[0] + p[1] + p[2]) / 3.0;
                sum += l, sq += l * l;
            }
        const double m = sum / (W * H);
        return std::sqrt(std::max(0.0, sq / (W * H) - m * m));
    }
};

}  // namespace

TEST_F(Patterns, EachDrawsAnAnimatedPatternWithAFrenzyLookAndASeamlessLoop) {
    const struct {
        const char* program;
        float loop;          // the phase n runs 0..loop
        const char* sprite;  // the picture it samples: the galaxy's calm look is its picture turning
    } rows[] = {
        {"shader_rainbow", 1, "sWhite"}, {"shader_interstellar", 3, "sRelief"}, {"shader_pokemongo", 1, "sWhite"}};
    for (const auto& row : rows) {
        ASSERT_TRUE(test_atlas::copy_game_shader(dir, row.program)) << row.program;
        draw(row.program, 0.25f, 0, 0xFFD622, row.sprite);
        const Picture calm = frame;
        EXPECT_GT(spread(), 6) << row.program << ": a flat colour, not a pattern";
        EXPECT_EQ(px(W / 3, H / 3)[3], 255) << row.program;
        draw(row.program, 0.25f + 0.1f * row.loop, 0, 0xFFD622, row.sprite);
        EXPECT_GT(differ(calm, frame, 8), 0.05) << row.program << ": does not move with n";
        draw(row.program, 0.25f, 1, 0xFFD622, row.sprite);
        EXPECT_GT(differ(calm, frame, 8), 0.3) << row.program << ": no frenzy look";
        draw(row.program, 0.0f, 0, 0xFFD622, row.sprite);
        const Picture start = frame;
        draw(row.program, row.loop, 0, 0xFFD622, row.sprite);
        EXPECT_LT(differ(start, frame, 8), 0.01) << row.program << ": the loop of n jumps";
        draw(row.program, 0.0f, 1, 0xFFD622, row.sprite);
        const Picture fstart = frame;
        draw(row.program, row.loop, 1, 0xFFD622, row.sprite);
        EXPECT_LT(differ(fstart, frame, 8), 0.01) << row.program << ": the frenzy loop of n jumps";
    }
}

// sWhite's neighbours on its page are red, blue and clear (no green), while sYellow fills a page of
// its own, so past its edges it reads yellow again; inside, both have full green, the channel the
// programs read. A program that samples only its frame draws the same picture on both.
TEST_F(Patterns, EachSamplesItsOwnFrameOnly) {
    const struct {
        const char* program;
        float loop;
    } rows[] = {{"shader_rainbow", 1}, {"shader_interstellar", 3}, {"shader_pokemongo", 1}};
    for (const auto& row : rows) {
        ASSERT_TRUE(test_atlas::copy_game_shader(dir, row.program)) << row.program;
        for (const float zoq : {0.0f, 1.0f})
            for (const float k : {0.0f, 0.3f, 0.7f}) {
                draw(row.program, k * row.loop, zoq, 0x80C0FF, "sYellow");
                const Picture alone = frame;
                draw(row.program, k * row.loop, zoq, 0x80C0FF, "sWhite");
                // A hard edge of a frenzy look may fall a pixel apart between the two frames' page
                // coordinates; reading past the frame changes whole bands (6 % and more).
                EXPECT_LT(differ(alone, frame, 6), 0.005)
                    << row.program << " at n " << k * row.loop << (zoq > 0 ? " in frenzy" : "")
                    << ": reads the texels round its frame";
            }
    }
}
