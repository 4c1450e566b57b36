// The first frenzy on an empty shader cache, with the warm-up and without it (run it through
// bench/cold-frenzy, which gives each run an empty cache of its own, the raster threads and a
// display): a cold start's intro for --intro frames (the warm-up, when on, runs at their ends), then
// the game scene past its opening and bench/frame's worst frenzy (worst_frenzy.h) for --frames
// frames. Each frame is timed on the wall clock up to glFinish. Prints per part (the start's black
// frames, the intro shown, the game's opening, the frenzy) the worst frame, the p99 and the frames
// over 33 ms, then the five worst frames of the frenzy, the page waits in it and the drawing states
// it drew first (each one the driver built then); last line
// "cold-frenzy: warm-up on|off, intro worst I ms, first frenzy worst F ms, over 33 ms N".
//   cold_frenzy_bench [--no-warm-up] [--intro N] [--frames N] [--headless]
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/gfx/gles/warm_states.h"
#include "worst_frenzy.h"

namespace {

using Clock = std::chrono::steady_clock;

double timed_frame(App& app) {
    const auto t0 = Clock::now();
    app.frame();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Part {
    double worst = 0, p99 = 0;
    int over = 0;
};

Part summary(const char* name, std::vector<double> ms) {
    Part p;
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        p.worst = ms.back();
        p.p99 = ms[std::min(ms.size() - 1, static_cast<std::size_t>(0.99 * double(ms.size())))];
    }
    p.over = static_cast<int>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 33; }));
    std::printf("cold-frenzy: %-13s %4zu frames, median %6.2f ms, p99 %6.2f ms, worst %6.1f ms, over 33 ms %d\n", name,
                ms.size(), ms.empty() ? 0 : ms[ms.size() / 2], p.p99, p.worst, p.over);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    int intro = 400, frames = 300;
    bool warm = true, headless = false;
    for (int i = 1; i < argc; ++i) {
        warm = warm && std::strcmp(argv[i], "--no-warm-up") != 0;
        headless = headless || std::strcmp(argv[i], "--headless") == 0;
        if (i + 1 < argc && std::strcmp(argv[i], "--intro") == 0) intro = std::max(2, std::atoi(argv[i + 1]));
        if (i + 1 < argc && std::strcmp(argv[i], "--frames") == 0) frames = std::max(30, std::atoi(argv[i + 1]));
    }
    BenchGame bg;
    if (!bg.open_window("cold_frenzy", headless)) return 1;
    const char* cache = std::getenv("MESA_SHADER_CACHE_DIR");
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("cold-frenzy: renderer %s, %s raster threads, shader cache %s, warm-up %s\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)), threads ? threads : "default",
                std::getenv("MESA_SHADER_CACHE_DISABLE") ? "off"
                : cache                                  ? cache
                                                         : "default",
                warm ? "on" : "off");
    bg.start("cold_frenzy", RoomId::room_warning, false);
    if (warm) bg.gfx->start_warm_up(kWarmStates, 6, kWarmDarkFrames);  // as the game starts it
    std::vector<double> ms;
    for (int i = 0; i < kWarmDarkFrames && i < intro; ++i) ms.push_back(timed_frame(*bg.app));
    summary("start, black", ms);
    ms.clear();
    for (int i = kWarmDarkFrames; i < intro; ++i) ms.push_back(timed_frame(*bg.app));
    const Part in = summary("intro, shown", ms);
    std::printf("cold-frenzy: the warm-up drew %d states%s\n", bg.gfx->warm_draws(),
                bg.gfx->warming_up() ? ", and was not done when the game opened" : "");
    bg.start("cold_frenzy", RoomId::room_game, false);
    ms.clear();
    for (int i = 0; i < 60; ++i) ms.push_back(timed_frame(*bg.app));
    summary("game opening", ms);
    ms.clear();
    const GlesRenderer::PageWaits waits = bg.gfx->page_waits();
    const std::size_t states = bg.gfx->drawn_states().size();
    start_worst_frenzy(bg.app->game());
    for (int i = 0; i < frames; ++i) {
        hold_worst_frenzy(*bg.app, i);
        ms.push_back(timed_frame(*bg.app));
    }
    std::vector<std::pair<double, int>> worst;
    for (std::size_t i = 0; i < ms.size(); ++i) worst.emplace_back(ms[i], static_cast<int>(i));
    std::sort(worst.rbegin(), worst.rend());
    const Part fz = summary("first frenzy", ms);
    const GlesRenderer::PageWaits w = bg.gfx->page_waits();
    std::printf("cold-frenzy: in it, %d draws waited %.1f ms for their pages; %zu drawing states were new\n",
                w.pages - waits.pages, w.ms - waits.ms, bg.gfx->drawn_states().size() - states);
    std::printf("cold-frenzy: its worst frames:");
    for (std::size_t i = 0; i < 5 && i < worst.size(); ++i)
        std::printf(" %.1f ms (frame %d)", worst[i].first, worst[i].second);
    std::printf("\ncold-frenzy: warm-up %s, intro shown worst %.0f ms, first frenzy worst %.0f ms, over 33 ms %d\n",
                warm ? "on" : "off", in.worst, fz.worst, fz.over);
    return 0;
}
