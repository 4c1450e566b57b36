// A tiny atlas written into a temporary folder, so renderer tests do not depend on the baked art:
// page 0 (64 x 64) holds sRed, sWhite, a trimmed sTrim, a half-resolution sHalf, sRelief (a checker
// of light and dark green, a picture for the pattern programs to sample) and the font fTest;
// page 1 holds sYellow. The folder also gets shaders/ with the plain program and any test programs.
#pragma once
#include <stb_image_write.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/manifest.h"
#include "scratch.h"

namespace test_atlas {

inline void fill(std::vector<std::uint8_t>& px, int pw, int x0, int y0, int w, int h, std::uint32_t rgba) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 4; ++c)
                px[static_cast<std::size_t>((y * pw + x) * 4 + c)] = (rgba >> (24 - 8 * c)) & 0xFF;
}

inline const char* manifest = R"({
  "version": 1, "pages": ["page0.png", "page1.png"],
  "sprites": {
    "sRed":    {"w": 16, "h": 16, "xorig": 8, "yorig": 8, "texel": 1,
                "frames": [{"page": 0, "x": 0, "y": 0, "w": 16, "h": 16, "ox": 0, "oy": 0}]},
    "sWhite":  {"w": 16, "h": 16, "xorig": 0, "yorig": 0, "texel": 1,
                "frames": [{"page": 0, "x": 16, "y": 0, "w": 16, "h": 16, "ox": 0, "oy": 0}]},
    "sTrim":   {"w": 32, "h": 32, "xorig": 0, "yorig": 0, "texel": 1,
                "frames": [{"page": 0, "x": 32, "y": 0, "w": 8, "h": 8, "ox": 8, "oy": 4}]},
    "sHalf":   {"w": 16, "h": 16, "xorig": 0, "yorig": 0, "texel": 0.5,
                "frames": [{"page": 0, "x": 40, "y": 0, "w": 8, "h": 8, "ox": 0, "oy": 0}]},
    "sRelief": {"w": 32, "h": 32, "xorig": 0, "yorig": 0, "texel": 1,
                "frames": [{"page": 0, "x": 24, "y": 24, "w": 32, "h": 32, "ox": 0, "oy": 0}]},
    "sYellow": {"w": 16, "h": 16, "xorig": 0, "yorig": 0, "texel": 1,
                "frames": [{"page": 1, "x": 0, "y": 0, "w": 16, "h": 16, "ox": 0, "oy": 0}]}
  },
  "fonts": { "fTest": { "page": 0, "line_height": 12, "chars": "AB",
      "glyphs": [ {"x": 0, "y": 16, "w": 8, "h": 8, "xoff": 0, "yoff": 2, "advance": 10},
                  {"x": 8, "y": 16, "w": 8, "h": 8, "xoff": 1, "yoff": 2, "advance": 6} ] } }
})";

// Writes the atlas (and copies the plain program from `shader_src`) into a fresh folder.
// NOTE: CTest runs every test case as its own process, in parallel; the folder carries the process
// id so that one case never removes the atlas another is reading.
inline std::string make(const std::string& name, const std::string& shader_src) {
    namespace fs = std::filesystem;
    const fs::path dir = scratch::folder("fizzaro_gfx_" + name);
    fs::create_directories(dir / "shaders");
    std::vector<std::uint8_t> p0(64 * 64 * 4, 0), p1(16 * 16 * 4, 0);
    fill(p0, 64, 0, 0, 16, 16, 0xFF0000FF);
    fill(p0, 64, 16, 0, 16, 16, 0xFFFFFFFF);
    fill(p0, 64, 32, 0, 8, 8, 0x0000FFFF);
    fill(p0, 64, 40, 0, 8, 8, 0x00FF00FF);
    fill(p0, 64, 0, 16, 16, 8, 0xFFFFFFFF);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx)
            fill(p0, 64, 24 + 8 * cx, 24 + 8 * cy, 8, 8, (cx + cy) % 2 ? 0x30FF30FF : 0x104010FF);
    fill(p1, 16, 0, 0, 16, 16, 0xFFFF00FF);
    stbi_write_png((dir / "page0.png").c_str(), 64, 64, 4, p0.data(), 64 * 4);
    stbi_write_png((dir / "page1.png").c_str(), 16, 16, 4, p1.data(), 16 * 4);
    std::ofstream(dir / "manifest.json") << manifest;
    for (const char* f : {"sprite.vert", "sprite.frag"})
        fs::copy_file(fs::path(shader_src) / f, dir / "shaders" / f, fs::copy_options::overwrite_existing);
    return dir.string();
}

inline void write_shader(const std::string& dir, const std::string& name, const std::string& source) {
    std::ofstream(dir + "/shaders/" + name + ".frag") << source;
}

// One of the game's own programs (src/shaders/<name>.frag) beside the test atlas; false when absent.
inline bool copy_game_shader(const std::string& dir, const std::string& name) {
    std::error_code ec;
    return std::filesystem::copy_file(FIZZARO_SOURCE_DIR "/src/shaders/" + name + ".frag",
                                      dir + "/shaders/" + name + ".frag",
                                      std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace test_atlas
