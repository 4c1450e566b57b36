// The game's side of the manifest: a good one loads, a broken one is refused whole (nothing half
// loaded), and names the manifest lacks turn into recorded placeholders instead of crashes.
#include "platform/assets/manifest.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/arrival.h"

namespace {
namespace fs = std::filesystem;

const char* kGood = R"({"version":1,"pages":["atlas0.png"],"page_sizes":[[32,32]],
  "sprites":{"sDot":{"w":10,"h":8,"xorig":5,"yorig":4,"texel":1,
     "frames":[{"page":0,"x":1,"y":1,"w":4,"h":4,"ox":3,"oy":2},{"page":0,"x":7,"y":1,"w":4,"h":4,"ox":0,"oy":0}]}},
  "fonts":{"ZOQsharefont":{"page":0,"line_height":20,"chars":"01","glyphs":[
     {"x":0,"y":10,"w":5,"h":9,"xoff":0,"yoff":1,"advance":6},{"x":6,"y":10,"w":4,"h":9,"xoff":1,"yoff":1,"advance":5}]}},
  "sounds":{"sndTip":{"file":"sounds/sndTip.ogg","length":0.5}},
  "paths":{"pathText":{"closed":true,"smooth":false,"points":[[0,0],[10,0],[10,10],[0,10]]}}})";

class ManifestLoad : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("fz_manifest_test_" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir);
        const std::vector<unsigned char> px(32 * 32 * 4, 255);
        ASSERT_TRUE(stbi_write_png((dir / "atlas0.png").c_str(), 32, 32, 4, px.data(), 32 * 4));
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(dir / "manifest.json") << text; }
};

TEST_F(ManifestLoad, GoodManifestGivesSpritesFontsSoundsAndPaths) {
    write(kGood);
    Assets a;
    ASSERT_TRUE(a.load(dir.string()));
    const Sprite& dot = a.sprite("sDot");
    EXPECT_FALSE(dot.placeholder);
    EXPECT_EQ(dot.frame_count(), 2);
    EXPECT_EQ(dot.frame(3).x, 7);     // frame numbers run on past the end
    EXPECT_EQ(dot.frame(-1).x, 7);    // and wrap below 0
    EXPECT_EQ(dot.frame(0.9).x, 1);   // a fractional frame is its whole part
    EXPECT_EQ(dot.frame(1e30).x, 1);  // beyond any integer type: still a frame, no overflow
    EXPECT_EQ(dot.frame(-1e30).x, 1);
    EXPECT_EQ(dot.frame(std::nan("")).x, 1);
    EXPECT_EQ(dot.frame(INFINITY).x, 1);
    EXPECT_EQ(a.font("ZOQsharefont").glyph_index('1'), 1);
    EXPECT_EQ(a.font("ZOQsharefont").glyph_index(','), -1);
    EXPECT_EQ(a.sound("sndTip").file, (dir / "sounds/sndTip.ogg").string());
    EXPECT_NEAR(a.path("pathText").length, 40, 1e-9);
    EXPECT_TRUE(a.missing().empty());
}

TEST_F(ManifestLoad, AFontBakedFinerIsLaidOutInItsOwnUnits) {
    // Glyph rectangles stay in texels (the atlas), while the metrics text is laid out by come back
    // to font units: at texel 2 every one is half the manifest's number.
    std::string text = kGood;
    text.replace(text.find("\"ZOQsharefont\":{\"page\":0,"), std::string("\"ZOQsharefont\":{\"page\":0,").size(),
                 "\"ZOQsharefont\":{\"page\":0,\"texel\":2,");
    write(text);
    Assets a;
    ASSERT_TRUE(a.load(dir.string()));
    const Font& f = a.font("ZOQsharefont");
    EXPECT_EQ(f.texel, 2);
    EXPECT_EQ(f.line_height, 10);
    EXPECT_EQ(f.glyphs[1].advance, 2.5);
    EXPECT_EQ(f.glyphs[1].xoff, 0.5);
    EXPECT_EQ(f.glyphs[1].w, 4) << "the atlas rectangle stays in texels";
    text.replace(text.find("\"texel\":2"), 9, "\"texel\":0");
    write(text);
    Assets bad;
    EXPECT_FALSE(bad.load(dir.string())) << "a texel scale of 0 would divide by zero";
}

TEST_F(ManifestLoad, UnknownNamesArePlaceholdersAndRecorded) {
    write(kGood);
    Assets a;
    ASSERT_TRUE(a.load(dir.string()));
    EXPECT_TRUE(a.sprite("sNope").placeholder);
    EXPECT_EQ(a.sprite(19).frame_count(), 1);
    EXPECT_TRUE(a.sound(56).placeholder);
    EXPECT_FALSE(a.has_sprite("sNope"));
    EXPECT_EQ(a.font("fontNope").glyph_index('A'), -1);
    EXPECT_EQ(a.missing(), (std::vector<std::string>{"sNope", "19", "56", "fontNope"}));
}

TEST_F(ManifestLoad, BrokenManifestsAreRefusedWhole) {
    const std::string cases[] = {
        "not json",
        "[1, 2]",
        R"({"pages":["a.png"],"sprites":{"sX":{"w":4,"h":4,"frames":[{"page":3}]}}})",
        R"({"pages":["a.png"],"sprites":{"sX":{"w":0,"h":4}}})",
        R"({"pages":["a.png"],"fonts":{"F":{"page":0,"chars":"AB","glyphs":[{}]}}})",
        R"({"pages":[],"fonts":{"F":{"page":0,"chars":"A","glyphs":[{}]}}})",
        R"({"pages":["a.png"],"paths":{"p":{"points":[[1]]}}})",
        R"({"pages":["a.png"],"sprites":[]})",
        R"({"pages":[7]})",
        // Numbers no int holds, or that are not whole texels: refused, never converted.
        R"({"pages":["atlas0.png"],"sprites":{"s":{"w":1e10}}})",
        R"({"pages":["atlas0.png"],"sprites":{"s":{"w":4,"h":-1e300}}})",
        R"({"pages":["atlas0.png"],"sprites":{"s":{"w":4,"h":4,"frames":[{"x":2.5}]}}})",
        R"({"pages":["atlas0.png"],"sprites":{"s":{"w":4,"h":4,"frames":[{"page":1e19}]}}})",
        R"({"pages":["atlas0.png"],"sprites":{"s":{"w":true}}})",
        R"({"pages":["atlas0.png"],"fonts":{"F":{"page":-2147483649,"chars":"","glyphs":[]}}})",
        // Frames and glyphs reaching past their 32 x 32 page.
        R"({"pages":["atlas0.png"],"sprites":{"s":{"w":4,"h":4,"frames":[{"x":30,"w":4,"h":4}]}}})",
        R"({"pages":["atlas0.png"],"sprites":{"s":{"w":4,"h":4,"frames":[{"y":32,"w":1,"h":1}]}}})",
        R"({"pages":["atlas0.png"],"fonts":{"F":{"chars":"A","glyphs":[{"x":0,"y":20,"w":4,"h":13}]}}})",
        // Pages that are missing, not images, or not the size the manifest says.
        R"({"pages":["atlas0.png","nowhere.png"]})",
        R"({"pages":["manifest.json"]})",
        R"({"pages":["atlas0.png"],"page_sizes":[[64,32]]})",
        R"({"pages":["atlas0.png"],"page_sizes":[[32,32],[32,32]]})",
        R"({"pages":["atlas0.png"],"early_pages":2})",
        R"({"pages":["atlas0.png"],"early_pages":-1})",
        R"({"pages":["atlas0.png"],"game_pages":2})",
        R"({"pages":["atlas0.png"],"early_pages":1,"game_pages":0})",
        R"({"pages":["atlas0.png"],"early_pages":0,"intro_pages":1})",
        R"({"pages":["atlas0.png"],"early_pages":1,"intro_pages":-1})",
    };
    for (const std::string& text : cases) {
        write(kGood);
        Assets a;
        ASSERT_TRUE(a.load(dir.string()));
        write(text);
        std::string error;
        EXPECT_FALSE(a.load(dir.string(), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_TRUE(a.has_sprite("sDot")) << "a refused manifest must leave the loaded one: " << text;
    }
    fs::remove(dir / "manifest.json");
    Assets none;
    EXPECT_FALSE(none.load(dir.string()));
    EXPECT_TRUE(none.sprites().empty());
}

// A page a browser fetches later is not there when the manifest loads: its size is the one the
// manifest gives. Only a page on its way may be missing, and only with a usable listed size.
TEST_F(ManifestLoad, APageOnItsWayTakesTheListedSize) {
    static bool asked_to_hurry = false;
    asset_arrival::set_hooks(
        [](const std::string& file, bool want) {
            asked_to_hurry = asked_to_hurry || want;
            return file.ends_with("/later.png");
        },
        nullptr);
    struct Case {
        const char* manifest;
        bool loads;
    } cases[] = {
        {R"({"pages":["atlas0.png","later.png"],"page_sizes":[[32,32],[2048,1024]]})", true},
        {R"({"pages":["atlas0.png","later.png"]})", false},                                // no size to go by
        {R"({"pages":["atlas0.png","later.png"],"page_sizes":[[32,32],[0,10]]})", false},  // sizes out of range
        {R"({"pages":["atlas0.png","later.png"],"page_sizes":[[32,32],[5000,10]]})", false},
        {R"({"pages":["atlas0.png","later.png"],"page_sizes":[[32,32],[10.5,10]]})", false},
        {R"({"pages":["atlas0.png","later.png"],"page_sizes":[[32,32],[10]]})", false},
        {R"({"pages":["atlas0.png","later.png"],"page_sizes":[[32,32],"10x10"]})", false},
        {R"({"pages":["atlas0.png","gone.png"],"page_sizes":[[32,32],[16,16]]})", false},  // missing, not coming
        {R"({"pages":["atlas0.png","later.png"],"page_sizes":[[64,64],[16,16]]})",
         false},  // a page there is still checked
    };
    for (const Case& c : cases) {
        write(c.manifest);
        Assets a;
        std::string error;
        EXPECT_EQ(a.load(dir.string(), &error), c.loads) << c.manifest << ": " << error;
        if (c.loads) {
            EXPECT_EQ(a.page_sizes().at(1).w, 2048) << c.manifest;
        }
    }
    asset_arrival::set_hooks(nullptr, nullptr);
    EXPECT_FALSE(asked_to_hurry) << "looking the pages over must not move them ahead of what is fetched";
    write(cases[0].manifest);
    Assets a;
    EXPECT_FALSE(a.load(dir.string())) << "with nothing on its way, a missing page is refused";
}
}  // namespace
