// App: owns the game record and the current scene, runs frames and switches rooms at frame ends.
// Over each frame it draws what the platform itself shows: the prompt box and the debug overlay.
#pragma once
#include <cstdint>
#include <memory>

#include "core/game.h"

class App {
  public:
    // Starts in `first`; room_init leads on to `after_init` (room_game for the runner's --scene game).
    App(Platform& pf, std::uint64_t seed, RoomId first = RoomId::room_init, RoomId after_init = RoomId::room_warning);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // One whole frame: input must already be polled; switches room afterwards if one was asked.
    void frame();
    bool ended() const;  // the game ended itself (Backspace) or the window closed
    // Saves now when the player's values have been loaded (never the defaults over their file):
    // false only when that save failed. A frame that ends with a quit request saves through it;
    // a phone sending the app to the background calls it directly.
    bool save_now();

    Game& game() { return game_; }
    Scene& scene() { return *scene_; }
    int frames_run() const { return frames_; }
    // The last frame's work in microseconds, without the wait for the frame rate: the wall time
    // (which includes waiting for the GPU or a software rasteriser's threads) and the CPU time of
    // the calling thread alone (what the game and the driver's front end cost on it).
    std::int64_t last_frame_micros() const { return frame_us_; }
    std::int64_t last_frame_cpu_micros() const { return frame_cpu_us_; }

  private:
    void enter(RoomId id);
    void draw_debug_overlay();

    Game game_;
    std::unique_ptr<Scene> scene_;
    int frames_ = 0;
    bool quit_saved_ = false;
    std::int64_t frame_us_ = 0;
    std::int64_t frame_cpu_us_ = 0;
};
