// Platform: everything the game may ask of the device, gathered in one place. The runner
// (src/runner/main.cpp) builds the real or headless backends; tests build the recording/fake ones.
#pragma once
#include "platform/assets/manifest.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/gfx/renderer.h"
#include "platform/input/input.h"
#include "platform/services/services.h"

struct Platform {
    Renderer& gfx;
    Audio& audio;
    InputState& input;
    Files& files;
    Clock& clock;
    Services& services;
    Assets& assets;
};
