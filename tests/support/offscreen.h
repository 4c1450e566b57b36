// Render-test helpers shared by the test folders: one headless window (SDL's offscreen driver with
// an EGL context) per test process, and a picture read back from a renderer with its texel probes.
//   Window* win = offscreen_window(600, 1000, &why);  if (!win) GTEST_SKIP() << why;
//   Picture p;  ASSERT_TRUE(p.read(gfx));  p.at(300, 500)  p.ink(0, 40, bg)
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/renderer.h"
#include "platform/sdl/window.h"

using Rgb = std::array<int, 3>;
using Rgba = std::array<int, 4>;

// The process's offscreen window of w x h, made on first use; null (with `why`) when no OpenGL
// ES 3.0 context can be made here. It lives until the process ends: contexts are costly to remake.
inline Window* offscreen_window(int w = 600, int h = 1000, std::string* why = nullptr) {
    struct Made {
        std::unique_ptr<Window> window;
        std::string why;
    };
    static std::map<std::pair<int, int>, Made> made;
    const auto key = std::make_pair(w, h);
    auto it = made.find(key);
    if (it == made.end()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.width = w, o.height = h, o.headless = true, o.vsync = false, o.title = "test";
        Made m;
        m.window = Window::open(o, &m.why);
        it = made.emplace(key, std::move(m)).first;
    }
    if (why) *why = it->second.why;
    return it->second.window.get();
}

// A finished frame as RGBA bytes, top row first.
struct Picture {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    bool read(Renderer& gfx) { return gfx.read_frame(rgba, w, h) && w > 0 && h > 0; }
    Rgb at(int x, int y) const {
        const std::size_t i = index(x, y);
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    Rgba rgba_at(int x, int y) const {
        const std::size_t i = index(x, y);
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Pixels in the row band [y0, y1) that differ from `bg`.
    int ink(int y0, int y1, Rgb bg) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) n += at(x, y) != bg;
        return n;
    }

  private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>((y * w + x) * 4); }
};
