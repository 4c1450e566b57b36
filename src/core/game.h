// Game: the game-wide record (metrics, frame step, fonts, persisted values) and the context every
// handler receives: the platform, the assets, the random source and the current scene.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/persisted.h"
#include "core/random.h"
#include "core/scene.h"
#include "platform/platform.h"

struct Game {
    Game(Platform& platform, std::uint64_t seed) : pf(platform), assets(platform.assets), rng(seed) {}

    Platform& pf;
    Assets& assets;
    Random rng;
    Scene* scene = nullptr;  // the current room; null between rooms
    Scene& room() { return *scene; }
    // Where room_init leads: room_warning normally, room_game for the runner's --scene game.
    RoomId after_init = RoomId::room_warning;

    // ---- metrics (start-up) ----
    int w = 600;          // screen width W
    int h = 1000;         // screen height H
    double s = 0.390625;  // size scale against the 1536 x 2048 reference layout
    double t = 1;         // frame step of this frame, in 60ths of a second

    // The player prefers reduced flashing (read at start-up): full-screen flashes are slowed and
    // softened; nothing that scores changes with it.
    bool flash_safe = false;

    // ---- fonts (start-up) ----
    const Font* ZOQfont = nullptr;
    const Font* ZOQsmallfont = nullptr;
    const Font* ZOQsharefont = nullptr;
    const Font* fontImpact = nullptr;
    Path pathText;  // the text path, scaled at start-up

    // ---- persisted (the save file): one row each in core/persisted.h ----
    FIZZARO_PERSISTED(FIZZARO_PERSISTED_MEMBER)

    // ---- the save's health (not persisted) ----
    bool loaded = false;        // load() has run: a save now writes the player's own values
    bool save_failing = false;  // the last save failed (said once on stderr, and once when one works)
    bool save_blocked = false;  // an unreadable save could not be moved aside: it is never written over
    // The last save's JSON and file texts: each save reuses their memory instead of allocating.
    std::string save_text, save_file;
};
