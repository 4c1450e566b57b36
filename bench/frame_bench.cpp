// Frame rate of the game scene on the real GLES renderer in a window (run it through bench/frame,
// which sets the raster threads and a display): the idle main screen, then the worst frenzy we can
// script (worst_frenzy.h).
// Per case: frames a second over the whole run (the wall clock, the present included), the main
// thread's CPU time per frame (median and p99), draw calls and entities per frame, and the C++
// heap allocations made per frame (a replaced operator new counts them). Those made inside the GL
// driver (its shader compiler is C++) are counted apart; the game's figure is every other one, over
// every frame, the autosave's included (each case also says what its autosaves made; the player is
// signed in to the leaderboard, so each autosave posts the score too).
//
//   frame_bench [--frames N] [--headless] [--idle] [--flash-safe] [--eye E] [--png DIR] [--where]
//     N frames per case (600); --headless uses the offscreen driver; DIR gets each case's last frame;
//     --where prints the call stacks of the first allocations counted; --idle measures only the idle screen;
//     --eye E times E eyeballs a frame through the eye program alone; --flash-safe plays with
//     reduced flashing on (its motion persistence costs the frenzy a blend and a copy a frame)
#include <GLES3/gl3.h>
#include <execinfo.h>
#include <link.h>
#include <stb_image_write.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_game.h"
#include "character/character_draw.h"
#include "character/character_fields.h"
#include "core/startup/app.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "services/oShadow.h"
#include "worst_frenzy.h"

// Each counted allocation is sorted by its call stack: one made inside the GL driver (Mesa and
// LLVM, the shader compiler) counts apart. --where prints the stacks of the first few others.
// NOTE: the driver's code ranges are read once (and again before each case, for a library loaded
// since): looking each return address up by name (dladdr) took most of a cold run's time.
struct CodeRange {
    std::uintptr_t begin, end;
};
static CodeRange g_driver_code[256];
static int g_driver_ranges = 0;
static std::atomic<int> g_traced{0};
static std::atomic<long> g_driver_allocations{0};
static bool g_counting = false, g_where = false;
static int add_driver_code(dl_phdr_info* info, std::size_t, void*) {
    const char* f = info->dlpi_name;
    if (!f || !(std::strstr(f, "_dri.so") || std::strstr(f, "libLLVM") || std::strstr(f, "libgallium"))) return 0;
    for (int i = 0; i < info->dlpi_phnum && g_driver_ranges < 256; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
        const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        g_driver_code[g_driver_ranges++] = {begin, begin + ph.p_memsz};
    }
    return 0;
}
static void find_driver_code() {
    g_driver_ranges = 0;
    dl_iterate_phdr(add_driver_code, nullptr);
}
static bool in_driver(void* const* stack, int depth) {
    for (int i = 0; i < depth; ++i) {
        const auto a = reinterpret_cast<std::uintptr_t>(stack[i]);
        for (int r = 0; r < g_driver_ranges; ++r)
            if (a >= g_driver_code[r].begin && a < g_driver_code[r].end) return true;
    }
    return false;
}
static void sort_allocation(std::size_t n) {
    if (!g_counting) return;
    g_counting = false;
    void* stack[32];
    const int depth = backtrace(stack, 32);
    if (in_driver(stack, depth)) {
        g_driver_allocations.fetch_add(1, std::memory_order_relaxed);
    } else if (g_where && g_traced.fetch_add(1) < 400) {
        std::fprintf(stderr, "frame: allocation of %zu bytes from\n", n);
        backtrace_symbols_fd(stack, depth, 2);
    }
    g_counting = true;
}

namespace {

using Clock = std::chrono::steady_clock;

template <class T>
T at(std::vector<T> v, double q) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
}

std::string load_average() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one.empty() ? "unknown" : one + " " + five;
}

// CPU time of the whole process (the raster threads included), in milliseconds.
double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

struct Result {
    double fps = 0, cpu_median = 0, cpu_p99 = 0, allocs = 0;  // allocs: the game's, per frame
    int calls = 0, entities = 0, allocating_frames = 0;
    double all_threads_ms = 0;  // CPU ms per frame over every thread: steadier than fps on a busy machine
    long driver_allocs = 0, save_allocs = 0;
    int saves = 0;
    int occluding = 0;  // draw calls a frame drawn under the hidden-pixel culling
};

void save_frame(Renderer& gfx, const std::string& file) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (gfx.read_frame(rgba, w, h)) stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4);
}

Result run_case(BenchGame& bg, bool frenzy, int frames, const std::string& png) {
    App& app = *bg.app;
    Game& g = app.game();
    if (frenzy) start_worst_frenzy(g);
    find_driver_code();
    for (int i = 0; i < kBenchSettle; ++i) {
        if (frenzy) hold_worst_frenzy(app, i);
        app.frame();
    }
    std::vector<double> cpu;
    std::vector<int> calls, entities, occluding;
    long allocs = 0, save_allocs = 0;
    int allocating = 0, saves = 0;
    const long driver0 = g_driver_allocations.load();
    const auto t0 = Clock::now();
    const double cpu0 = process_cpu_ms();
    for (int i = 0; i < frames; ++i) {
        if (frenzy) hold_worst_frenzy(app, kBenchSettle + i);
        bg.audio.clear_log();  // the fake sound's log of plays is the bench's, not the game's
        const double since_save = app.scene().exists<oShadow>() ? app.scene().one<oShadow>().t : 0;
        const long before = g_allocations.load(), driver_before = g_driver_allocations.load();
        g_counting = true;
        app.frame();
        g_counting = false;
        const long made = g_allocations.load() - before - (g_driver_allocations.load() - driver_before);
        allocs += made;
        allocating += made > 0 ? 1 : 0;
        if (app.scene().exists<oShadow>() && app.scene().one<oShadow>().t < since_save) {
            ++saves;
            save_allocs += made;
        }
        cpu.push_back(double(app.last_frame_cpu_micros()) / 1000.0);
        calls.push_back(g.pf.gfx.stats().draw_calls);
        occluding.push_back(g.pf.gfx.stats().occluding);
        entities.push_back(app.scene().count_all());
    }
    glFinish();
    const double secs = std::chrono::duration<double>(Clock::now() - t0).count();
    const double all_threads = (process_cpu_ms() - cpu0) / frames;
    if (!png.empty()) save_frame(g.pf.gfx, png);
    if (frenzy) end_worst_frenzy(app);
    Result r{frames / secs,  at(cpu, 0.5),      at(cpu, 0.99), double(allocs) / frames,
             at(calls, 0.5), at(entities, 0.5), allocating,    all_threads};
    r.occluding = at(occluding, 0.5);
    r.driver_allocs = g_driver_allocations.load() - driver0;
    r.save_allocs = save_allocs;
    r.saves = saves;
    return r;
}

// --eye: the eye program alone, `n` eyeballs a frame at the character's size over the screen,
// timed up to glFinish; prints the median ms per frame.
double eye_only(App& app, int n, int frames) {
    Game& g = app.game();
    Renderer& r = g.pf.gfx;
    CharacterFields c;
    c.eyex = 8;
    const Sprite& ball = g.assets.sprite("sEyeball");
    std::vector<double> ms;
    for (int f = 0; f < frames; ++f) {
        const auto t0 = Clock::now();
        r.set_view(View{0, 0, 600, 1000, 0});
        r.begin_world(0xFFFFFF);
        r.set_blend(Blend::multiply);
        r.set_shader(r.shader(kShaderEye));
        set_eye_uniforms(g, c);
        for (int k = 0; k < n; ++k)
            r.draw_sprite(ball, 0, 150 + 300 * (k % 2), 250 + 500 * (k / 2 % 2), 1, 1, 0, 0xFFFFFF);
        r.set_blend(Blend::normal);
        r.set_shader(-1);
        r.begin_overlay();
        r.end_frame();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return at(ms, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    bool headless = false, idle_only = false, culling = true, flash_safe = false;
    int eyes = 0;
    std::string png_dir;
    for (int i = 1; i < argc; ++i) {
        headless = headless || std::strcmp(argv[i], "--headless") == 0;
        g_where = g_where || std::strcmp(argv[i], "--where") == 0;
        idle_only = idle_only || std::strcmp(argv[i], "--idle") == 0;
        culling = culling && std::strcmp(argv[i], "--no-culling") != 0;
        flash_safe = flash_safe || std::strcmp(argv[i], "--flash-safe") == 0;
        if (i + 1 < argc && std::strcmp(argv[i], "--eye") == 0) eyes = std::max(1, std::atoi(argv[i + 1]));
        if (i + 1 < argc && std::strcmp(argv[i], "--frames") == 0) frames = std::max(30, std::atoi(argv[i + 1]));
        if (i + 1 < argc && std::strcmp(argv[i], "--png") == 0) png_dir = argv[i + 1];
    }
    BenchGame bg;
    if (!bg.open("frame", headless, flash_safe)) return 1;
    g_on_allocation = sort_allocation;
    bg.gfx->set_hidden_pixel_culling(culling);
    bg.desktop->leaderboard.sign_in();  // so that each autosave posts the score too, as a signed-in player's does
    App& app = *bg.app;

    const char* threads = std::getenv("LP_NUM_THREADS");
    if (eyes > 0) {
        std::printf("frame: eye program alone, %d eyeballs: %.2f ms per frame (median), load average %s\n", eyes,
                    eye_only(app, eyes, frames), load_average().c_str());
        return 0;
    }
    std::printf(
        "frame: renderer %s, %s raster threads, %s, hidden-pixel culling %s, reduced flashing %s, load average %s\n",
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)), threads ? threads : "default",
        headless ? "offscreen" : "windowed", culling ? "on" : "off", flash_safe ? "on" : "off", load_average().c_str());
    // The frenzy runs twice: the first fills each kind's pool as its effects first come (that
    // happens once a session); the second is the steady frenzy the last line reports.
    Result r[3];
    const char* const names[] = {"idle", "first frenzy", "frenzy"};
    for (int c = 0; c < (idle_only ? 1 : 3); ++c) {
        r[c] = run_case(bg, c > 0, frames, png_dir.empty() || c == 1 ? "" : png_dir + "/" + names[c] + ".png");
        const Result& x = r[c];
        std::printf(
            "frame: %s %.1f fps  main-thread cpu ms median %.2f p99 %.2f  all threads %.2f  draw calls %d"
            " (%d under hidden-pixel culling)  entities %d  allocations %.2f per frame (%d of %d frames allocate)\n",
            names[c], x.fps, x.cpu_median, x.cpu_p99, x.all_threads_ms, x.calls, x.occluding, x.entities, x.allocs,
            x.allocating_frames, frames);
        std::printf("frame: %s: its %d autosave frames made %ld of them; the GL driver %ld more, counted apart\n",
                    names[c], x.saves, x.save_allocs, x.driver_allocs);
    }
    std::printf("frame: load average after %s\n", load_average().c_str());
    std::printf("frame: frenzy %.0f fps, idle %.0f fps at %s raster threads, game allocations %.2f per frame\n",
                r[2].fps, r[0].fps, threads ? threads : "default", r[2].allocs);
    return 0;
}
