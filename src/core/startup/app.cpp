// App: the frame loop around the current scene, the room switch at the end of a frame, and the
// platform's own drawing over the frame (prompt box, debug overlay).
#include "core/startup/app.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>

#include "core/startup/rooms.h"
#include "economy/save.h"

namespace {

// CPU time of the calling thread; the wall clock where the system cannot tell it.
std::int64_t thread_cpu_micros() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
        return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
#endif
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

App::App(Platform& pf, std::uint64_t seed, RoomId first, RoomId after_init) : game_(pf, seed) {
    game_.after_init = after_init;
    pf.files.on_kept([this](bool ok, const std::string& why) { save_kept(game_, ok, why); });
    enter(first);
}

App::~App() {
    game_.pf.files.on_kept({});
    scene_.reset();
    game_.scene = nullptr;
}

void App::enter(RoomId id) {
    int w = game_.w, h = game_.h;
    scene_.reset();  // the old room's entities are destroyed first
    game_.scene = nullptr;
    room_size(game_, id, w, h);
    scene_ = std::make_unique<Scene>(id, game_, w, h);
    game_.scene = scene_.get();
    build_room(game_, *scene_);
}

void App::frame() {
    Platform& pf = game_.pf;
    pf.clock.tick();
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t cpu_start = thread_cpu_micros();
    pf.services.prompts.update(pf.input);
    scene_->run_frame(pf.gfx, [&] {
        // NOTE: the game's last overlay may leave a shader, a blend or a mask set.
        pf.gfx.set_shader(-1);
        pf.gfx.set_blend(Blend::normal);
        pf.gfx.set_alpha_blend(true);
        pf.gfx.set_colour_write(true, true, true, true);
        const Font* font = game_.ZOQsmallfont ? game_.ZOQsmallfont : &pf.assets.font("ZOQsmallfont");
        pf.services.prompts.draw(pf.gfx, font);
        if (pf.services.debug.shown()) draw_debug_overlay();
    });
    pf.audio.tick(static_cast<double>(pf.clock.micros_since_last()) / 1e6);
    ++frames_;
    if (pf.input.quit_requested && !quit_saved_) {  // the window closed, or the run was told to stop
        quit_saved_ = true;
        save_now();
    }
    auto& app = pf.services.app;
    if (app.restart_requested()) {
        app.clear_restart();
        enter(RoomId::room_init);
    } else if (scene_->pending_switch() != RoomId::none) {
        enter(scene_->pending_switch());
    }
    frame_us_ = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    frame_cpu_us_ = thread_cpu_micros() - cpu_start;
}

bool App::save_now() {
    return !game_.loaded || save(game_);
}

bool App::ended() const {
    return game_.pf.services.app.end_requested() || game_.pf.input.quit_requested;
}

// Frame time, draw calls and the entity counts, top-left over everything.
void App::draw_debug_overlay() {
    Renderer& gfx = game_.pf.gfx;
    const Font& font = game_.ZOQsmallfont ? *game_.ZOQsmallfont : game_.pf.assets.font("ZOQsmallfont");
    const RenderStats st = gfx.stats();
    char line[96];
    std::string text;
    std::snprintf(line, sizeof line, "FPS %.0f  CPU %.2f MS#DRAW CALLS %d  QUADS %d#ENTITIES %d",
                  game_.pf.clock.measured_fps(), static_cast<double>(frame_cpu_us_) / 1000.0, st.draw_calls, st.quads,
                  scene_->count_all());
    text = line;
    int shown = 0;
    for (std::size_t k = 0; k < kKindCount && shown < 12; ++k) {
        const int n = scene_->count_kind(static_cast<Kind>(k));
        if (n == 0) continue;
        std::string name = kKindNames[k];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        std::snprintf(line, sizeof line, "#%s %d", name.c_str(), n);
        text += line;
        ++shown;
    }
    const double scale = font.line_height > 0 ? 14.0 / font.line_height : 1;
    const double lines = 3 + shown;
    gfx.draw_rectangle(0, 0, gfx.screen_width() * 0.5, 8 + lines * 14 * 1.1, c_black, 0.6);
    gfx.draw_text(font, 6, 4, text, scale, scale, 0, 0x80FF80, 1);
}
