// Sprite throughput of the GLES renderer: N rotated, tinted, alpha-blended sprites from one atlas
// page, every one moving, turning and changing colour each frame, in a 600 x 1000 frame. For small
// (8-16 px) and large (32-64 px) sprites it finds the largest N that still holds 60 fps, the CPU
// time per sprite of our drawing calls, and the heap allocations per frame in steady state.
// bench/vs-love runs the same work in LOVE 11.4 (bench/peers/love) for comparison.
//
//   sprites [--size small|large|both] [--headless] [--png-out FILE] [--frames N] [--fixed NSMALL NLARGE]
//           [--no-search]
#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/sdl/window.h"

namespace {

constexpr int W = 600, H = 1000, art = 64;

// A soft-edged ring-and-dot disc, so that alpha blending has real work at every edge.
void write_sprite_png(const std::string& file) {
    std::vector<std::uint8_t> px(art * art * 4);
    for (int y = 0; y < art; ++y)
        for (int x = 0; x < art; ++x) {
            const double dx = x + 0.5 - art / 2.0, dy = y + 0.5 - art / 2.0, d = std::sqrt(dx * dx + dy * dy);
            const double a = std::clamp(art / 2.0 - d, 0.0, 1.0);
            const bool ring = d > art * 0.36 || d < art * 0.12;
            std::uint8_t* p = &px[static_cast<std::size_t>((y * art + x) * 4)];
            p[0] = 255, p[1] = ring ? 255 : 200, p[2] = ring ? 255 : 160, p[3] = static_cast<std::uint8_t>(a * 255);
        }
    stbi_write_png(file.c_str(), art, art, 4, px.data(), art * 4);
}

std::string make_atlas(const std::string& png_out) {
    const auto dir = std::filesystem::temp_directory_path() / "fizzaro_bench_sprites";
    std::filesystem::create_directories(dir / "shaders");
    write_sprite_png((dir / "page0.png").string());
    if (!png_out.empty())
        std::filesystem::copy_file(dir / "page0.png", png_out, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "manifest.json") << R"({"version": 1, "pages": ["page0.png"], "sprites": {"sBall":
        {"w": 64, "h": 64, "xorig": 32, "yorig": 32, "texel": 1,
         "frames": [{"page": 0, "x": 0, "y": 0, "w": 64, "h": 64, "ox": 0, "oy": 0}]}}})";
    for (const char* f : {"sprite.vert", "sprite.frag"})
        std::filesystem::copy_file(std::filesystem::path(FIZZARO_BENCH_ASSET_DIR) / "shaders" / f, dir / "shaders" / f,
                                   std::filesystem::copy_options::overwrite_existing);
    return dir.string();
}

struct Ball {
    float x, y, vx, vy, rot, spin, scale, hue, alpha;
    Colour tint;
};

struct Bench {
    Renderer& gfx;
    const Sprite& spr;
    std::vector<Ball> balls;
    double draw_cpu = 0;    // seconds of thread CPU time in the drawing loop, last frame
    double finish_cpu = 0;  // and in finishing the frame (the driver's vertex work, the swap)

    void reset(int n, double smin, double smax) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0, 1);
        balls.resize(static_cast<std::size_t>(n));
        for (auto& b : balls)
            b = {u(rng) * W,
                 u(rng) * H,
                 (u(rng) - 0.5f) * 4,
                 (u(rng) - 0.5f) * 4,
                 u(rng) * 360,
                 (u(rng) - 0.5f) * 6,
                 float(smin + (smax - smin) * u(rng)),
                 u(rng) * 255,
                 0.5f + 0.5f * u(rng),
                 c_white};
    }
    static double cpu_clock(clockid_t id) {
        timespec t{};
        clock_gettime(id, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }
    static double thread_cpu() { return cpu_clock(CLOCK_THREAD_CPUTIME_ID); }
    static double process_cpu() { return cpu_clock(CLOCK_PROCESS_CPUTIME_ID); }
    void frame(std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {  // every sprite changes every frame
            Ball& b = balls[i];
            b.x += b.vx, b.y += b.vy, b.rot += b.spin, b.hue += 1;
            if (b.x < 0 || b.x > W) b.vx = -b.vx;
            if (b.y < 0 || b.y > H) b.vy = -b.vy;
            if (b.hue >= 256) b.hue -= 256;
            b.tint = make_colour_hsv(b.hue, 160, 255);
        }
        gfx.begin_world(0x101020);
        const double t0 = thread_cpu();
        for (std::size_t i = 0; i < n; ++i) {
            const Ball& b = balls[i];
            gfx.draw_sprite(spr, 0, b.x, b.y, b.scale, b.scale, b.rot, b.tint, b.alpha);
        }
        draw_cpu = thread_cpu() - t0;
        gfx.begin_overlay();
        gfx.end_frame();
        finish_cpu = thread_cpu() - t0 - draw_cpu;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    // Median frame time in seconds over `frames` frames after a short warm-up (the median, so that
    // a busy machine's stalls do not decide the result).
    std::vector<double> times = std::vector<double>(1000);
    double frame_time(int n, int frames) {
        for (int i = 0; i < 10; ++i) frame(static_cast<std::size_t>(n));
        frames = std::min(frames, static_cast<int>(times.size()));
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            frame(static_cast<std::size_t>(n));
            const auto t1 = std::chrono::steady_clock::now();
            times[static_cast<std::size_t>(i)] = std::chrono::duration<double>(t1 - t0).count();
            t0 = t1;
        }
        std::nth_element(times.begin(), times.begin() + frames / 2, times.begin() + frames);
        return times[static_cast<std::size_t>(frames / 2)];
    }
};

// The largest N whose frames take at most 1/60 s: doubling, then bisection to 2 %.
int largest_at_60(Bench& b, int frames) {
    const double budget = 1.0 / 60;
    int lo = 0, hi = 500;
    while (hi < 2'000'000 && b.frame_time(hi, frames) <= budget) lo = hi, hi *= 2;
    while (hi - lo > std::max(50, lo / 50)) {
        const int mid = (lo + hi) / 2;
        (b.frame_time(mid, frames) <= budget ? lo : hi) = mid;
    }
    return lo;
}

void run_size(Bench& b, const char* name, double smin, double smax, int frames, int fixed_n, bool search) {
    b.reset(2'000'000, smin, smax);
    const int n60 = search ? largest_at_60(b, frames) : 0;
    // Machine time per frame at a fixed N (below one batch, so the driver's work all lands in
    // finishing the frame): all threads (the software rasteriser's too), the main thread, and our
    // drawing calls alone. Steadier than frame rates on a busy machine.
    for (int i = 0; i < 10; ++i) b.frame(static_cast<std::size_t>(fixed_n));
    const double p0 = Bench::process_cpu(), m0 = Bench::thread_cpu();
    double draw = 0, finish = 0;
    for (int i = 0; i < 30; ++i) b.frame(static_cast<std::size_t>(fixed_n)), draw += b.draw_cpu, finish += b.finish_cpu;
    const double proc_ms = (Bench::process_cpu() - p0) / 30 * 1e3, main_ms = (Bench::thread_cpu() - m0) / 30 * 1e3;
    const double us_per_sprite = draw / 30 / fixed_n * 1e6;
    const long before = g_allocations.load();
    for (int i = 0; i < 30; ++i) b.frame(static_cast<std::size_t>(std::max(n60, fixed_n)));
    const double allocs = double(g_allocations.load() - before) / 30;
    const RenderStats st = b.gfx.stats();
    std::printf(
        "%s sprites (%g-%g px): 60 fps up to %d sprites; our CPU %.4f us per sprite; %d draw calls; "
        "heap allocations per frame %.2f\n",
        name, smin * art, smax * art, n60, us_per_sprite, st.draw_calls, allocs);
    std::printf(
        "  at %d sprites a frame costs %.2f ms CPU on all threads, %.2f ms on the main thread "
        "(our drawing calls %.2f ms, the driver's vertex work and the swap %.2f ms)\n",
        fixed_n, proc_ms, main_ms, draw / 30 * 1e3, finish / 30 * 1e3);
    std::printf("RESULT %s %d %.4f %.2f\n", name, n60, us_per_sprite, allocs);
    std::printf("CPUFRAME %s %d %.3f main %.3f\n", name, fixed_n, proc_ms, main_ms);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::string size = "both", png_out;
    bool headless = false;
    int frames = 60, fixed_small = 8000, fixed_large = 3000;
    bool search = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc)
            size = argv[++i];
        else if (a == "--headless")
            headless = true;
        else if (a == "--png-out" && i + 1 < argc)
            png_out = argv[++i];
        else if (a == "--frames" && i + 1 < argc)
            frames = std::max(5, std::atoi(argv[++i]));
        else if (a == "--fixed" && i + 2 < argc)
            fixed_small = std::atoi(argv[++i]), fixed_large = std::atoi(argv[++i]);
        else if (a == "--no-search")
            search = false;
        else
            return std::fprintf(stderr, "sprites: unknown flag %s\n", a.c_str()), 2;
    }
    std::string err;
    WindowOptions o;
    o.width = W, o.height = H, o.headless = headless, o.vsync = false, o.title = "sprites";
    auto win = Window::open(o, &err);
    if (!win) return std::fprintf(stderr, "sprites: %s\n", err.c_str()), 1;
    Assets assets;
    if (!assets.load(make_atlas(png_out), &err)) return std::fprintf(stderr, "sprites: %s\n", err.c_str()), 1;
    GlesRenderer gles(assets, W, H, assets.dir() + "/shaders", win.get());
    Bench b{gles, assets.sprite("sBall"), {}};
    std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (size == "small" || size == "both") run_size(b, "small", 0.125, 0.25, frames, fixed_small, search);
    if (size == "large" || size == "both") run_size(b, "large", 0.5, 1.0, frames, fixed_large, search);
    return 0;
}
