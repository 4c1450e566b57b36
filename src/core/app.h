// App: owns the game record and the current scene, runs frames and switches rooms at frame ends.
#pragma once
#include <memory>

#include "core/game.h"

class App {
public:
    App(Platform& pf, std::uint64_t seed, RoomId first);
    ~App();

    // One whole frame: input must already be polled; switches room afterwards if one was asked.
    void frame();
    bool ended() const;  // the game ended itself (Backspace) or the window closed

    Game& game() { return game_; }
    Scene& scene() { return *scene_; }
    int frames_run() const { return frames_; }

private:
    void enter(RoomId id);

    Game game_;
    std::unique_ptr<Scene> scene_;
    int frames_ = 0;
};
