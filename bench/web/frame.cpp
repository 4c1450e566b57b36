// bench/frame's two cases in the browser build (bench/web-frame runs this page in headless
// Chromium): the idle main screen, then the worst scripted frenzy (worst_frenzy.h), each settled
// for as many frames as bench/frame and then measured over N frames. One game frame per display
// frame, as the page runs the game, so the figure is what a player's tab shows (at most the
// display's rate). Prints per case "web-frame: CASE F fps  frame ms median M p99 P  draw calls D
// entities E" and last "web-frame: frenzy F fps, idle I fps"; Module.benchDone is set then.
//   page: index.html?frames=N (600)
#include <GLES3/gl3.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_game.h"
#include "worst_frenzy.h"

namespace {

struct Case {
    double fps = 0, ms_median = 0, ms_p99 = 0;
    int calls = 0, entities = 0;
};

template <class T>
T at(std::vector<T> v, double q) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size())))];
}

struct Bench {
    BenchGame bg;
    int frames = 600;
    bool frenzy = false;
    int i = 0;  // frame within the case, the settling ones first
    double t0 = 0;
    std::vector<double> ms;
    std::vector<int> calls, entities;
    Case result[2];

    // One display frame; false once both cases are measured.
    bool step() {
        App& app = *bg.app;
        if (i == 0 && frenzy) start_worst_frenzy(app.game());
        if (i == kBenchSettle) t0 = emscripten_get_now();
        if (frenzy) hold_worst_frenzy(app, i);
        app.frame();
        if (i >= kBenchSettle) {
            ms.push_back(double(app.last_frame_micros()) / 1000.0);
            calls.push_back(app.game().pf.gfx.stats().draw_calls);
            entities.push_back(app.scene().count_all());
        }
        if (++i < kBenchSettle + frames) return true;
        // NOTE: the last frame's present is the next display frame; the rate counts whole intervals.
        Case& c = result[frenzy];
        c = {double(frames - 1) * 1000.0 / (emscripten_get_now() - t0), at(ms, 0.5), at(ms, 0.99), at(calls, 0.5),
             at(entities, 0.5)};
        std::printf("web-frame: %-6s %6.1f fps  frame ms median %.2f p99 %.2f  draw calls %d  entities %d\n",
                    frenzy ? "frenzy" : "idle", c.fps, c.ms_median, c.ms_p99, c.calls, c.entities);
        ms.clear(), calls.clear(), entities.clear();
        i = 0;
        if (frenzy) {
            std::printf("web-frame: frenzy %.0f fps, idle %.0f fps\n", result[1].fps, result[0].fps);
            return false;
        }
        frenzy = true;
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    auto* b = new Bench;  // NOTE: lives for the page; the main loop outlives main()
    for (int k = 1; k + 1 < argc; ++k)
        if (std::string(argv[k]) == "--frames") b->frames = std::max(30, std::atoi(argv[k + 1]));
    if (!b->bg.open("web-frame", false)) return 1;
    std::printf("web-frame: %d frames a case after %d settling, renderer %s\n", b->frames, kBenchSettle,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    emscripten_set_main_loop_arg(
        [](void* arg) {
            if (static_cast<Bench*>(arg)->step()) return;
            emscripten_cancel_main_loop();
            // clang-format off
            EM_ASM({ Module.benchDone = true; });
            // clang-format on
        },
        b, 0, 1);
    return 0;
}
