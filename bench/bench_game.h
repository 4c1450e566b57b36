// The whole game on the real GLES renderer for a benchmark: the baked assets, a window (SDL's
// offscreen driver when headless), the fake sound, a fresh scratch data folder and the fixed
// clock, in room_game past its opening fade; or, for runs of several games on one window, the
// window first and then a fresh game each time.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/startup/app.h"
#include "platform/audio/fake/fake_audio.h"
#include "platform/clock/clock.h"
#include "platform/gfx/gles/gles_renderer.h"
#include "platform/sdl/window.h"
#include "platform/services/desktop.h"

struct BenchGame {
    Assets assets;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlesRenderer> gfx;
    FakeAudio audio;
    InputState input;
    std::unique_ptr<Files> files;
    std::unique_ptr<DesktopServices> desktop;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<Platform> pf;
    std::unique_ptr<App> app;

    // False, with the reason on stderr after `name`, when the assets or the window do not open.
    bool open(const char* name, bool headless, bool flash_safe = false) {
        if (!open_window(name, headless)) return false;
        start(name, RoomId::room_game, flash_safe);
        for (int i = 0; i < 60; ++i) app->frame();  // start-up and the opening fade
        return true;
    }

    // The assets, the window and the renderer alone.
    bool open_window(const char* name, bool headless) {
        if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!assets.load(FIZZARO_BENCH_ASSET_DIR, &error)) {
            std::fprintf(stderr, "%s: cannot load the assets: %s\n", name, error.c_str());
            return false;
        }
        window = Window::open(WindowOptions{600, 1000, headless, false, "bench"}, &error);
        if (!window) {
            std::fprintf(stderr, "%s: cannot open the window: %s\n", name, error.c_str());
            return false;
        }
        gfx = std::make_unique<GlesRenderer>(assets, 600, 1000, std::string(FIZZARO_BENCH_ASSET_DIR) + "/shaders",
                                             window.get());
        return true;
    }

    // A fresh game on the open window, with its own empty data folder, reduced flashing
    // `flash_safe`, going to `after` once room_init is done; no frame run yet.
    void start(const char* name, RoomId after, bool flash_safe) {
        app.reset();
        pf.reset();
        desktop.reset();
        const auto dir = std::filesystem::temp_directory_path() / (std::string("fizzaro_bench_") + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        files = std::make_unique<Files>(dir.string());
        desktop = std::make_unique<DesktopServices>(*files);
        desktop->app.set_prefers_reduced_flashing(flash_safe);
        clock = std::make_unique<FixedClock>(60);
        input = InputState{};
        pf.reset(new Platform{*gfx, audio, input, *files, *clock, desktop->services, assets});
        app = std::make_unique<App>(*pf, 1, RoomId::room_init, after);
    }
};
