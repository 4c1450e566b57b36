// App: the frame loop around the current scene, and the room switch at the end of a frame.
#include "core/app.h"

#include "core/rooms.h"

App::App(Platform& pf, std::uint64_t seed, RoomId first) : game_(pf, seed) { enter(first); }

App::~App() {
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
    game_.pf.clock.tick();
    scene_->run_frame(game_.pf.gfx);
    game_.pf.audio.tick(static_cast<double>(game_.pf.clock.micros_since_last()) / 1e6);
    ++frames_;
    auto& app = game_.pf.services.app;
    if (app.restart_requested()) {
        app.clear_restart();
        enter(RoomId::room_init);
    } else if (scene_->pending_switch() != RoomId::none) {
        enter(scene_->pending_switch());
    }
}

bool App::ended() const { return game_.pf.services.app.end_requested() || game_.pf.input.quit_requested; }
