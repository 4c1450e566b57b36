// Frame times of every scene of the game on the real GLES renderer in a window (run it through
// bench/scenes, which sets the raster threads, a display and, unless told otherwise, an empty shader
// cache): the intro of a cold start, the idle main screen in each skin, both shop pages still and
// scrolling, the share page, and the worst frenzy (worst_frenzy.h) with reduced flashing off and on.
// Each frame is timed on the wall clock up to glFinish, so the rasteriser's work counts. Per case the
// median and p99 ms and the frame rate the median gives; last line
// "scenes: slowest S at F fps, worst frame W ms on a cold cache" (W over every frame of the run,
// the frames each case settles in included: that is where a cold cache compiles).
//   scenes_bench [--frames N] [--headless]     N frames measured per case (300)
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_game.h"
#include "character/set_skin.h"
#include "economy/skin_table.h"
#include "screens/oUI.h"
#include "share/take_shot.h"
#include "worst_frenzy.h"

namespace {

using Clock = std::chrono::steady_clock;

double worst_ms = 0;  // over every frame run
std::string worst_where;

double timed_frame(App& app, const std::string& name) {
    const auto t0 = Clock::now();
    app.frame();
    glFinish();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (ms > worst_ms) worst_ms = ms, worst_where = name;
    return ms;
}

struct Row {
    std::string name;
    double median = 0, p99 = 0;
};

double at(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
}

// `settle` frames, then `frames` measured; `each` runs before every frame of both.
Row run(App& app, const std::string& name, int settle, int frames, const std::function<void(int)>& each) {
    for (int i = 0; i < settle; ++i) {
        if (each) each(i);
        timed_frame(app, name);
    }
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        if (each) each(settle + i);
        ms.push_back(timed_frame(app, name));
    }
    Row r{name, at(ms, 0.5), at(ms, 0.99)};
    std::printf("scenes: %-34s median %6.2f ms  p99 %6.2f ms  %5.1f fps\n", name.c_str(), r.median, r.p99,
                r.median > 0 ? 1000 / r.median : 0);
    std::fflush(stdout);
    return r;
}

oUI& ui_of(App& app) {
    return app.scene().one<oUI>();
}

// Scrolls the open shop page by a fling each frame, turning every second.
void fling(App& app, int frame) {
    ui_of(app).shop.sspd = (frame / 60) % 2 == 0 ? 24 : -24;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        headless = headless || std::strcmp(argv[i], "--headless") == 0;
        if (i + 1 < argc && std::strcmp(argv[i], "--frames") == 0) frames = std::max(30, std::atoi(argv[i + 1]));
    }
    BenchGame bg;
    if (!bg.open_window("scenes", headless)) return 1;
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("scenes: renderer %s, %s raster threads, %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                threads ? threads : "default", headless ? "offscreen" : "windowed");
    std::vector<Row> rows;
    // A cold start: room_init, then the intro and the warning.
    bg.start("scenes", RoomId::room_warning, false);
    rows.push_back(run(*bg.app, "intro", 0, frames, nullptr));
    // The game scene past its opening fade.
    bg.start("scenes", RoomId::room_game, false);
    App* app = bg.app.get();
    for (int i = 0; i < 60; ++i) timed_frame(*app, "game scene opening");
    Game& g = app->game();
    for (int skin = 0; skin < kSkins; ++skin) {
        g.skin = skin;
        set_skin_all(g, skin);
        rows.push_back(run(*app, "idle, skin " + std::to_string(skin), 60, frames, nullptr));
    }
    g.skin = 0;
    set_skin_all(g, 0);
    const char* const pages[] = {"", "meme page", "skins page"};
    for (int page = 1; page <= 2; ++page) {
        ui_of(*app).store = page;
        ui_of(*app).story = 0;
        rows.push_back(run(*app, std::string(pages[page]) + ", still", 120, frames, nullptr));
        rows.push_back(run(*app, std::string(pages[page]) + ", scrolling", 0, frames, [&](int f) { fling(*app, f); }));
        ui_of(*app).store = 0;
        for (int i = 0; i < 120; ++i) timed_frame(*app, std::string(pages[page]) + " closing");
    }
    oUI& ui = ui_of(*app);
    ui.sharep = 1;
    ui.share_page.shareflash = 1;
    take_shot(g);
    rows.push_back(run(*app, "share page", 60, frames, nullptr));
    ui_of(*app).sharep = 0;
    for (int i = 0; i < 120; ++i) timed_frame(*app, "share page closing");
    for (const bool calm : {false, true}) {
        if (calm) {
            bg.start("scenes", RoomId::room_game, true);
            app = bg.app.get();
            for (int i = 0; i < 60; ++i) timed_frame(*app, "game scene opening");
        }
        Game& gg = app->game();
        start_worst_frenzy(gg);
        rows.push_back(run(*app, calm ? "worst frenzy, reduced flashing" : "worst frenzy", kBenchSettle, frames,
                           [&](int f) { hold_worst_frenzy(*app, f); }));
        end_worst_frenzy(*app);
    }
    const auto slowest =
        std::max_element(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.median < b.median; });
    std::printf("scenes: worst frame in %s\n", worst_where.c_str());
    std::printf("scenes: slowest %s at %.0f fps, worst frame %.0f ms on a cold cache\n", slowest->name.c_str(),
                slowest->median > 0 ? 1000 / slowest->median : 0, worst_ms);
    return 0;
}
