// Frame cost of the game scene's backgrounds on the real GLES renderer, headless (Mesa llvmpipe
// here): the whole game runs in frenzy mode at full madness with each skin's background, with and
// without the ray burst and the post pass held on. Each frame is timed on the wall clock up to
// glFinish, so the software rasteriser's work is inside the figure. A second part stacks covering
// opaque layers with blending on and off, the case the covering backgrounds rely on.
//
//   backgrounds [--frames N] [--png DIR] [--only TEXT] [--layers-only]
//     N frames per case (300); DIR gets each case's last frame; --only runs the game cases whose
//     label holds TEXT; --layers-only skips the game cases
#include <GLES3/gl3.h>
#include <stb_image_write.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "core/startup/app.h"
#include "effects/oAnon.h"
#include "frenzy/frenzy_tap.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oZOQ.h"
#include "platform/audio/fake/fake_audio.h"
#include "platform/clock/clock.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/sdl/window.h"
#include "platform/services/desktop.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median, p90, p99;
};

Figures figures(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size())))]; };
    return {at(0.5), at(0.9), at(0.99)};
}

// CPU time of the whole process (every rasteriser thread included), in milliseconds.
double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Case {
    const char* label;
    int skin;
    bool frenzy;
    bool burst;         // the ray burst, held on (multiplier above 5)
    bool post;          // the post pass (multiplier above 50: the colour split too)
    bool anon = false;  // ANONYMOUS's code screen instead of the background
};

// The game in room_game with `c` held for `frames` frames after a settling second.
// The last finished frame as a PNG (straight alpha is not needed: the screen is opaque).
void save_frame(Renderer& gfx, const std::string& file) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (gfx.read_frame(rgba, w, h)) stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4);
}

Figures run_case(App& app, const Case& c, int frames, double& work_ms, const std::string& png) {
    Game& g = app.game();
    oZOQ& z = app.scene().one<oZOQ>();
    g.skin = c.skin;
    if (c.frenzy) frenzy_tap(g, kStartTap, g.w / 2.0, g.h / 2.0);
    if (c.burst || c.post) ZOQ_mult(g, "BENCH", 1e9, c.post ? 60 : 10);
    if (c.anon) app.scene().make<oAnon>(0, 0);
    std::vector<double> wall;
    double cpu0 = 0;
    for (int i = 0; i < frames + 60; ++i) {
        if (i == 60) cpu0 = process_cpu_ms();
        if (c.frenzy) {
            z.timer = 120;
            app.scene().one<oCamera>().madness = 4;
        }
        z.membgt = c.burst ? 3 : 0;
        z.membgpt = 10;
        const auto t0 = Clock::now();
        app.frame();
        glFinish();
        if (i < 60) continue;
        wall.push_back(ms_since(t0));
    }
    work_ms = (process_cpu_ms() - cpu0) / frames;
    if (!png.empty()) save_frame(g.pf.gfx, png);
    if (c.frenzy) z.timer = 0;
    for (int i = 0; i < 130; ++i) app.frame();  // frenzy mode ends and everything of it leaves
    return figures(wall);
}

// `layers` covering copies of an opaque sprite, blending on or off, then the frame is shown.
double stacked_layers(GlesRenderer& gfx, const Sprite& spr, int layers, bool blend, int frames) {
    std::vector<double> wall;
    Renderer& r = gfx;
    r.set_view(View{0, 0, 600, 1000, 0});
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        r.begin_world(0x000000);
        r.set_alpha_blend(blend);
        for (int k = 0; k < layers; ++k)
            r.draw_sprite(spr, 0, 300, 500, 1000.0 / spr.w + 0.01, 1000.0 / spr.h + 0.01, 0, 0xFFFFFF - 0x10101 * k);
        r.set_alpha_blend(true);
        r.begin_overlay();
        r.end_frame();
        glFinish();
        wall.push_back(ms_since(t0));
    }
    return figures(wall).median;
}

// One covering opaque layer, then the frame presented by the platform (post off) or redrawn
// through the post program with blending off, unsplit or split.
double post_pass(GlesRenderer& gfx, const Sprite& spr, int mode, int frames) {
    std::vector<double> wall;
    Renderer& r = gfx;
    r.set_view(View{0, 0, 600, 1000, 0});
    const ShaderId post = r.shader("shader_postfx");
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        r.set_auto_present(mode == 0);
        r.begin_world(0x000000);
        r.set_alpha_blend(false);
        r.draw_sprite(spr, 0, 300, 500, 1000.0 / spr.w + 0.01, 1000.0 / spr.h + 0.01, 0, 0xFFE13E);
        r.set_alpha_blend(true);
        r.begin_overlay();
        if (mode == 3) {  // the frame redrawn by the plain program
            r.set_alpha_blend(false);
            r.draw_world_frame(0, 0);
            r.set_alpha_blend(true);
        } else if (mode > 0) {
            r.set_shader(post);
            r.set_uniform("sat", 0.5f);
            r.set_uniform("xs", mode == 2 ? 0.02f : 0.0f);
            r.set_uniform("ys", mode == 2 ? -0.01f : 0.0f);
            r.set_alpha_blend(false);
            r.draw_world_frame(0, 0);
            r.set_alpha_blend(true);
            r.set_shader(-1);
        }
        r.end_frame();
        glFinish();
        wall.push_back(ms_since(t0));
    }
    r.set_auto_present(true);
    return figures(wall).median;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::string png_dir, only;
    bool layers_only = false;
    for (int i = 1; i < argc; ++i) layers_only = layers_only || std::strcmp(argv[i], "--layers-only") == 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--png") == 0) png_dir = argv[i + 1];
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    BenchGame bg;
    if (!bg.open("backgrounds", true)) return 1;
    App& app = *bg.app;
    GlesRenderer& gfx = *bg.gfx;
    Assets& assets = bg.assets;

    std::printf(
        "backgrounds: %d frames per case; wall ms per frame up to glFinish, and the CPU ms a frame\n"
        "costs over all threads (the rasteriser's included: on a busy machine the wall figure grows,\n"
        "this one much less)\n",
        frames);
    const Case cases[] = {
        {"skin 0 calm", 0, false, false, false},
        {"skin 0 frenzy", 0, true, false, false},
        {"skin 0 frenzy + burst", 0, true, true, false},
        {"skin 0 frenzy + post", 0, true, false, true},
        {"skin 0 frenzy + burst + post", 0, true, true, true},
        {"skin 1 frenzy + burst + post", 1, true, true, true},
        {"skin 2 frenzy + burst + post", 2, true, true, true},
        {"skin 3 frenzy + burst + post", 3, true, true, true},
        {"skin 4 frenzy + burst + post", 4, true, true, true},
        {"skin 5 frenzy + burst + post", 5, true, true, true},
        {"skin 6 calm", 6, false, false, false},
        {"skin 6 frenzy", 6, true, false, false},
        {"skin 6 frenzy + burst", 6, true, true, false},
        {"skin 6 frenzy + post", 6, true, false, true},
        {"skin 6 frenzy + burst + post", 6, true, true, true},
        {"skin 7 calm", 7, false, false, false},
        {"skin 7 frenzy", 7, true, false, false},
        {"skin 7 frenzy + burst + post", 7, true, true, true},
        {"code screen + post", 0, true, false, true, true},
    };
    for (const Case& c : cases) {
        if (layers_only) break;
        if (std::string(c.label).find(only) == std::string::npos) continue;
        double cpu = 0;
        std::string png;
        if (!png_dir.empty()) {
            png = png_dir + "/" + c.label + ".png";
            std::replace(png.begin() + long(png_dir.size()) + 1, png.end(), ' ', '_');
        }
        const Figures f = run_case(app, c, frames, cpu, png);
        std::printf("  %-30s wall median %6.2f  p90 %6.2f  p99 %6.2f  cpu %6.2f  %s\n", c.label, f.median, f.p90, f.p99,
                    cpu, f.p90 <= 1000.0 / 60 ? "holds 60 fps" : "below 60 fps");
    }
    const Sprite& cover = assets.sprite("sPsyBack5");
    std::printf("stacked covering layers (sPsyBack5 frame 0), wall ms per frame:\n");
    for (const int layers : {1, 4, 8})
        std::printf("  %d layers  blending on %6.2f  off %6.2f\n", layers,
                    stacked_layers(gfx, cover, layers, true, frames),
                    stacked_layers(gfx, cover, layers, false, frames));
    std::printf(
        "post pass over one opaque layer, wall ms per frame: off %.2f  plain redraw %.2f  unsplit %.2f"
        "  split %.2f\n",
        post_pass(gfx, cover, 0, frames), post_pass(gfx, cover, 3, frames), post_pass(gfx, cover, 1, frames),
        post_pass(gfx, cover, 2, frames));
    return 0;
}
