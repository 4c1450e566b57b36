// GameRig: a whole game on the headless platform in a fresh data directory, stepped frame by
// frame, with helpers to press pointers and keys. Shared by the core, frenzy and economy tests.
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "core/startup/app.h"
#include "frenzy/oZOQ.h"
#include "platform/headless.h"
#include "scratch.h"

inline std::string fresh_dir(const std::string& tag) {
    static std::atomic<int> serial{0};
    return scratch::folder("fizzaro-" + tag + "-" + std::to_string(serial++)).string();
}

struct GameRig {
    explicit GameRig(std::string data_dir = fresh_dir("rig"), double fps = 60)
        : dir(std::move(data_dir)), hp(dir, FIZZARO_TEST_ASSET_DIR, fps) {}
    virtual ~GameRig() = default;

    // The platform the game runs on: the headless one, unless a rig swaps a part of it.
    virtual Platform& platform() { return hp.platform(); }
    // Starts the app in room_init; `to` is where the warm-up leads.
    void start(RoomId to = RoomId::room_game) {
        app = std::make_unique<App>(platform(), 7, RoomId::room_init, to);
        for (int i = 0; i < 11; ++i) frame();
    }
    // One frame with whatever input has been set since the last one.
    void frame() {
        app->frame();
        hp.input.begin_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(int pointer, double x, double y) {
        auto& p = hp.input.pointer[static_cast<std::size_t>(pointer)];
        p.pressed = p.held = true;
        p.x = x;
        p.y = y;
    }
    void key(Key k) { hp.input.key_pressed[static_cast<std::size_t>(k)] = true; }
    // In room_warning: skips the intro with a tap of pointer 0 and runs its fade to black. Returns
    // after the frame that handed over; the recorded drawing is that frame's alone.
    void pass_intro() {
        press(0, 300, 500);
        for (int i = 0; i < 200 && scene().id() == RoomId::room_warning && intro_running(); ++i) {
            hp.gfx.clear();
            frame();
        }
    }
    bool intro_running() { return scene().count_kind(Kind::oIntro) > 0; }

    Game& g() { return app->game(); }
    Scene& scene() { return app->scene(); }
    oZOQ& zoq() { return scene().one<oZOQ>(); }
    bool ended() const { return app->ended(); }

    std::string dir;
    HeadlessPlatform hp;
    std::unique_ptr<App> app;
};
