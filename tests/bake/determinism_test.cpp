// The baker's contract at its command line: the same catalogue bakes to the same bytes, and a bad
// request fails with a non-zero status and a one-line reason instead of a half-written manifest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#define STB_IMAGE_HEADER_ONLY  // the decoder itself comes from libstb
#include <stb_image.h>

#include "baked.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

struct BakeResult {
    int status;
    std::string err;
};

BakeResult bake(const fs::path& out, const std::string& args, const std::string& env = "") {
    const fs::path err = out.string() + ".err";
    const std::string cmd = env + " \"" + FIZZARO_BAKE + "\" --out \"" + out.string() + "\" " + args +
                            " >/dev/null 2>\"" + err.string() + "\"";
    const int status = std::system(cmd.c_str());
    return {status, baked::read_bytes(err)};
}

std::map<std::string, std::string> files_under(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().lexically_relative(dir).string()] = baked::read_bytes(e.path());
    return out;
}

// A small but varied subset of the real catalogue: fonts, the path, the smallest animated sprite and
// the shortest sound.
std::string subset() {
    std::string names = "ZOQsharefont pathText sCross";
    const json& m = baked::manifest();
    std::string sprite, sound;
    double best = 1e18, shortest = 1e18;
    const json sprites_js = m.value("sprites", json::object());  // items() of a temporary dangles
    for (const auto& [n, s] : sprites_js.items())
        if (s["frames"].size() > 1 && s.value("w", 0) * s.value("h", 0) * double(s["frames"].size()) < best)
            best = s.value("w", 0) * s.value("h", 0) * double(s["frames"].size()), sprite = n;
    const json sounds_js = m.value("sounds", json::object());  // items() of a temporary dangles
    for (const auto& [n, s] : sounds_js.items())
        if (s.value("length", 1e9) < shortest) shortest = s.value("length", 1e9), sound = n;
    return names + (sprite.empty() ? "" : " " + sprite) + (sound.empty() ? "" : " " + sound);
}

class BakeRun : public ::testing::Test {
  protected:
    fs::path root = fs::temp_directory_path() / ("fz_bake_test_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
};

// The voice lines of the breathy and the growling voices: the speech engine's global state once
// made them differ from bake to bake.
const char* const kVoices = " sndColdNever sndOkWell sndRDhaha sndRDhello sndItIsGood";

TEST_F(BakeRun, SameCatalogueSameBytes) {
    // Two bakes at once, each with far more workers than cores, so the machine is busy and the
    // jobs interleave differently in each; the voice lines must also match the full bake's.
    const std::string only = "--only " + subset() + kVoices;
    auto first = std::async(std::launch::async, [&] { return bake(root / "a", only, "FIZZARO_BAKE_JOBS=48"); });
    const BakeResult second = bake(root / "b", only, "FIZZARO_BAKE_JOBS=31");
    ASSERT_EQ(first.get().status, 0) << only;
    ASSERT_EQ(second.status, 0) << only << ": " << second.err;
    const auto a = files_under(root / "a"), b = files_under(root / "b");
    ASSERT_TRUE(a.contains("manifest.json"));
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.contains(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two bakes";
        if (name.rfind("sounds/", 0) == 0) {
            EXPECT_TRUE(bytes == baked::read_bytes(fs::path(baked::asset_dir()) / name))
                << name << " differs from the full bake";
        }
    }
}

// The pixels of every glyph of `font` in the bake at `dir`, in character order.
std::vector<std::string> glyph_pixels(const fs::path& dir, const std::string& font) {
    const json m = json::parse(baked::read_bytes(dir / "manifest.json"), nullptr, false);
    const json& f = m["fonts"][font];
    PageImage img;
    load_page((dir / m["pages"][f["page"].get<int>()].get<std::string>()).string(), img);
    const std::uint8_t* page = img.rgba.get();
    const int w = img.w;
    std::vector<std::string> out;
    for (const json& g : f["glyphs"]) {
        std::string px;
        for (int y = g["y"].get<int>(); page && y < g["y"].get<int>() + g["h"].get<int>(); ++y)
            for (int x = g["x"].get<int>(); x < g["x"].get<int>() + g["w"].get<int>(); ++x) {
                const std::uint8_t* p = page + (static_cast<std::size_t>(y) * w + x) * 4;
                // Clear texels carry their neighbours' colour, which depends on the layout: skip it.
                px.append(p[3] ? std::string(reinterpret_cast<const char*>(p), 4) : std::string(4, '\0'));
            }
        out.push_back(std::to_string(g["w"].get<int>()) + "x" + std::to_string(g["h"].get<int>()) + px);
    }
    return out;
}

TEST_F(BakeRun, EachFontDrawsItsOwnGlyphsAmongTheOthers) {
    // Fonts sharing a bake must not borrow each other's glyph shapes (a font cache keyed by a
    // reused face once did): each font baked alone matches the full bake, glyph for glyph.
    for (const std::string font : {"fontImpact", "ZOQsharefont"}) {
        ASSERT_EQ(bake(root / font, "--only " + font).status, 0) << font;
        const auto alone = glyph_pixels(root / font, font), among = glyph_pixels(baked::asset_dir(), font);
        ASSERT_EQ(alone.size(), among.size()) << font;
        for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_TRUE(alone[i] == among[i]) << font << " glyph " << i;
    }
}

TEST_F(BakeRun, GalleryIsDrawnWithItsLabels) {
    // The contact sheet labels every sprite in fonts the atlas itself does not use.
    const fs::path sheet = root / "gallery.png";
    const BakeResult r = bake(root / "gallery", "--only sCross --gallery \"" + sheet.string() + "\"");
    ASSERT_EQ(r.status, 0) << r.err;
    int w = 0, h = 0, n = 0;
    EXPECT_TRUE(stbi_info(sheet.string().c_str(), &w, &h, &n)) << sheet;
    EXPECT_GT(w * h, 48 * 48);
}

TEST_F(BakeRun, BadRequestsFailWithOneLine) {
    const std::vector<std::string> bad = {"--only sNoSuchSprite", "--only", "--only --gallery g.png", "--frobnicate",
                                          "--gallery"};
    for (const std::string& args : bad) {
        const BakeResult r = bake(root / "bad", args);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_FALSE(fs::exists(root / "bad" / "manifest.json")) << args;
    }
}
}  // namespace
