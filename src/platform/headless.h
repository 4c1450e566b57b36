// HeadlessPlatform: a whole Platform without a window, a GPU or a sound device, for tests and
// scenario runs: the recording renderer, the fake audio, an input state the test writes, real files
// in a given directory, a fixed clock, the desktop services (prompts answered from a queue) and the
// baked assets.
//   HeadlessPlatform hp(dir, asset_dir);  Game g(hp.platform(), seed);  hp.input.pointer[0].pressed = true;
#pragma once
#include <string>

#include "platform/audio/fake/fake_audio.h"
#include "platform/gfx/recording/recording_renderer.h"
#include "platform/platform.h"
#include "platform/services/desktop.h"

class HeadlessPlatform {
  public:
    // `data_dir` is created when missing; the assets come from `asset_dir` (missing ones read as
    // placeholders, see Assets), which the caller names: the platform knows no game's folders.
    // The screen is w x h and the clock runs at `fps`.
    HeadlessPlatform(const std::string& data_dir, const std::string& asset_dir, double fps = 60, int w = 600,
                     int h = 1000);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Platform& platform() { return platform_; }
    bool assets_loaded() const { return assets_loaded_; }
    const std::string& asset_error() const { return asset_error_; }

    RecordingRenderer gfx;
    FakeAudio audio;
    InputState input;
    Files files;
    FixedClock clock;
    DesktopServices desktop;
    Assets assets;

  private:
    std::string asset_error_;  // NOTE: before assets_loaded_, whose initializer writes it
    bool assets_loaded_ = false;
    Platform platform_;
};
