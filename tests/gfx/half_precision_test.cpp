// The mediump programs at the precision a phone gives them (gfx/half_precision.h) and as this
// driver runs them: the hue-shift program tints white, grey and red by the formula for every
// skin's counter row, and the programs that read atlas pages still tell a 2048 page's last texels
// apart. Also the rounding itself, on a probe whose answers fp16 changes.
#include "gfx/half_precision.h"

#include <stb_image_write.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "economy/skin_table.h"
#include "gfx/gles_fixture.h"

namespace {

std::string read_game_shader(const std::string& name) {
    std::ifstream f(FIZZARO_SOURCE_DIR "/src/shaders/" + name + ".frag");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// HSV (hue in turns, saturation and value 0..1) as 0..255 RGB.
Rgb hsv_rgb(double h, double s, double v) {
    h = (h - std::floor(h)) * 6;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    return {int(std::lround(rgb[i][0] * 255)), int(std::lround(rgb[i][1] * 255)), int(std::lround(rgb[i][2] * 255))};
}

double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

struct HueShift : GlesTest {
    // Three 20 px squares through `program` with `shift`: white, mid grey and red.
    void draw(const std::string& program, const float shift[3]) {
        const Sprite& white = assets.sprite("sWhite");
        r->begin_world(c_black);
        r->begin_overlay();
        r->set_shader(r->shader(program));
        r->set_uniform("shift", std::span<const float>(shift, 3));
        const Colour tints[] = {c_white, 0x808080, 0xFF0000};
        for (int i = 0; i < 3; ++i) r->draw_sprite(white, 0, 20 * i, 0, 1.25, 1.25, 0, tints[i]);
        r->set_shader(-1);
        finish();
    }
};

}  // namespace

TEST_F(HueShift, EverySkinRowTintsWhiteGreyAndRedByTheFormula) {
    test_atlas::copy_game_shader(dir, "shader_hueshift");
    test_atlas::write_shader(dir, "shader_hueshift_half",
                             half_precision::as_half_precision(read_game_shader("shader_hueshift")));
    for (const char* program : {"shader_hueshift", "shader_hueshift_half"})
        for (int skin = 0; skin < kSkins; ++skin) {
            const TxtHue& th = skin_row(skin).txthue;
            const float shift[3] = {float(th.hue), float(th.sat), float(th.bright)};
            draw(program, shift);
            // A grey has no hue (0) and no saturation; red has hue 0 and full saturation.
            const struct {
                const char* what;
                int x;
                double sat, value;
            } inputs[] = {{"white", 10, 0, 1}, {"grey", 30, 0, 128 / 255.0}, {"red", 50, 1, 1}};
            for (const auto& in : inputs) {
                const Rgb want = hsv_rgb(th.hue, clamp01(in.sat + th.sat), clamp01(in.value + th.bright));
                EXPECT_TRUE(near_rgb(px(in.x, 10), want[0], want[1], want[2], 3))
                    << program << ", skin " << skin << ", " << in.what;
            }
        }
}

// The rounding itself: a program whose answers fp16 changes gives fp16's answers once rounded.
// (What the unrounded program gives depends on the driver: this one already folds the mediump
// constant 1e-10 to 0.)
TEST_F(GlesTest, HalfPrecisionProgramsRoundConstantsInputsAndStoredValues) {
    const std::string probe = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_tex;
uniform float big;
out vec4 o_colour;
void main() {
    float tiny = 1.0e-10;
    float sum = big + 1.0;
    o_colour = vec4(tiny > 0.0 ? 1.0 : 0.0, sum - big, (2049.0 - 2048.0) * 0.5, 1.0);
}
)";
    test_atlas::write_shader(dir, "half", half_precision::as_half_precision(probe));
    r->begin_world(c_black);
    r->begin_overlay();
    r->set_shader(r->shader("half"));
    r->set_uniform("big", 4096.0f);
    r->draw_rectangle(0, 0, 20, 20, c_white, 1);
    r->set_shader(-1);
    finish();
    // At fp16 1e-10 is 0, 4096 + 1 is 4096 and 2049 is 2048.
    expect_probes({{"the rounded probe", 10, 10, 0, 0, 0}});
}

// A 2048-wide page whose last 8 columns alternate black and white, drawn 1:1 through each
// program that reads atlas pages: every pixel must be one column's colour, not a blend of two.
// NOTE: half precision holds coordinates near 1 only to 1/2048, so a mediump page coordinate
// lands on the texels' edges and every pixel of the stripes comes out mid grey.
TEST_F(GlesTest, PageCoordinatesKeepTheLastTexelsOfA2048PageApart) {
    namespace fs = std::filesystem;
    const fs::path wide = scratch::folder("fizzaro_gfx_wide_page");
    fs::create_directories(wide / "shaders");
    std::vector<std::uint8_t> page(2048 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 2040; x < 2048; ++x)
            for (int c = 0; c < 4; ++c) page[std::size_t((y * 2048 + x) * 4 + c)] = c == 3 || x % 2 ? 255 : 0;
    stbi_write_png((wide / "page0.png").c_str(), 2048, 4, 4, page.data(), 2048 * 4);
    std::ofstream(wide / "manifest.json") << R"({"version": 1, "pages": ["page0.png"], "fonts": {},
        "sprites": {"sStripes": {"w": 8, "h": 4, "xorig": 0, "yorig": 0, "texel": 1,
            "frames": [{"page": 0, "x": 2040, "y": 0, "w": 8, "h": 4, "ox": 0, "oy": 0}]}}})";
    fs::copy_file(FIZZARO_SOURCE_DIR "/src/shaders/sprite.vert", wide / "shaders/sprite.vert");
    const std::string plain = half_precision::as_half_precision(read_game_shader("sprite"));
    std::ofstream(wide / "shaders/sprite.frag") << plain;
    test_atlas::write_shader(wide.string(), "shader_hueshift",
                             half_precision::as_half_precision(read_game_shader("shader_hueshift")));
    Assets stripes;
    ASSERT_TRUE(stripes.load(wide.string()));
    GlesRenderer gfx(stripes, W, H, (wide / "shaders").string(), window());
    Renderer& rr = gfx;
    const float none[3] = {0, 0, 0};
    for (const char* program : {"sprite", "shader_hueshift"}) {
        rr.begin_world(0xFF0000);
        rr.begin_overlay();
        if (std::string(program) != "sprite") {
            rr.set_shader(rr.shader(program));
            rr.set_uniform("shift", std::span<const float>(none, 3));
        }
        rr.draw_sprite(stripes.sprite("sStripes"), 0, 0, 0);
        rr.set_shader(-1);
        rr.end_frame();
        Picture p;
        ASSERT_TRUE(p.read(rr));
        for (int x = 0; x < 8; ++x) {
            const int want = x % 2 ? 255 : 0;
            EXPECT_TRUE(near_rgb(p.rgba_at(x, 2), want, want, want, 8)) << program << ", column " << x;
        }
    }
}
