// The baker's engine on small made-up catalogues: bad catalogues are refused with a reason that
// names the culprit, the packer keeps every rectangle apart and on its page, and the encoder
// keeps a sound's exact length.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "bake_steps.h"
#include "ogg.h"
#include "pack.h"

namespace {
namespace fs = std::filesystem;
using namespace bake;

// A valid baseline sprite: every frame is the same disc of radius 5 centred on a 16 by 16 canvas,
// because the callback ignores its frame index. Tests take one and then break a single property,
// so nothing else about it can be the reason for a failure.
SpriteSpec dot(const std::string& name, int frames = 1) {
    SpriteSpec s;
    s.name = name;
    s.frames = frames;
    s.w = s.h = 16;
    s.draw = [](cairo_t* cr, int, int w, int h) {
        cairo_arc(cr, w / 2.0, h / 2.0, 5, 0, 2 * M_PI);
        cairo_fill(cr);
    };
    return s;
}

// A mono sine of amplitude 0.3, so the sample count equals `frames`. The callback captures the
// count by value because it runs after this function has returned.
SoundSpec tone(const std::string& name, long frames) {
    return {name, [frames] {
                Pcm p;
                p.channels = 1;
                for (long i = 0; i < frames; ++i) p.samples.push_back(0.3f * std::sin(0.05f * i));
                return p;
            }};
}

// What a bake of `c` reports as its failure ("" when it succeeds).
std::string failure(Catalogue c) {
    // The process id keeps test processes running at the same time apart. Within one process every
    // call uses the same path, so the directory has to be removed before the next call.
    const fs::path out = fs::temp_directory_path() / ("fz_engine_test_" + std::to_string(::getpid()));
    std::string why;
    try {
        // Both steps run under one handler, so a refusal by the check and a failure while
        // rendering come back the same way. An exception that is not a runtime_error escapes and
        // fails the test.
        check_catalogue(c);
        render_all(c, out.string());
    } catch (const std::runtime_error& e) {
        why = e.what();
    }
    fs::remove_all(out);
    return why;
}

TEST(Engine, BadCataloguesAreRefusedNamingTheCulprit) {
    struct Case {
        const char* what;
        std::function<void(Catalogue&)> spoil;
        const char* expect;  // part of the reason
    };
    const Case cases[] = {
        {"duplicate sprite", [](Catalogue& c) { c.sprites.push_back(dot("sDot")); }, "duplicate sprite sDot"},
        {"duplicate sound", [](Catalogue& c) { c.sounds.push_back(tone("sndA", 10)); }, "duplicate sound sndA"},
        {"no frames", [](Catalogue& c) { c.sprites.push_back(dot("sNone", 0)); }, "sprite sNone: no frames"},
        {"too big", [](Catalogue& c) { c.sprites.push_back(dot("sHuge")), c.sprites.back().w = 4000; },
         "sprite sHuge: frame larger"},
        {"drawing throws",
         [](Catalogue& c) {
             c.sprites.push_back(dot("sBoom", 3));
             c.sprites.back().draw = [](cairo_t*, int f, int, int) {
                 // Frames count from zero: with three frames, only the last one throws, and the
                 // reason must say frame 2.
                 if (f == 2) throw std::runtime_error("no ink");
             };
         },
         "sprite sBoom frame 2: no ink"},
        {"unbalanced cairo",
         [](Catalogue& c) {
             c.sprites.push_back(dot("sRestore"));
             // The drawing restores a state it never saved. Cairo records such an error in the
             // context's status and throws nothing, so unlike the case above no exception leaves
             // the callback.
             c.sprites.back().draw = [](cairo_t* cr, int, int, int) { cairo_restore(cr); };
         },
         "sprite sRestore frame 0: cairo"},
        {"NaN sample",
         [](Catalogue& c) {
             c.sounds.push_back({"sndNaN", [] {
                                     Pcm p;
                                     // The first sample is finite, so looking at that one alone
                                     // would not catch this.
                                     p.samples = {0.f, std::numeric_limits<float>::quiet_NaN()};
                                     return p;
                                 }});
         },
         "sound sndNaN: a sample is not a finite number"},
        {"font not installed",
         [](Catalogue& c) {
             c.fonts.push_back({"fontGone", "AB", {"Fizzaro Absent Sans", "Bold", "fonts-fizzaro-absent"}, 20});
         },
         "font fontGone: font Fizzaro Absent Sans Bold is not installed"},
        {"empty sound",
         [](Catalogue& c) {
             c.sounds.push_back({"sndNil", [] { return Pcm{}; }});
         },
         "sound sndNil: no samples"},
        {"ragged channels",
         [](Catalogue& c) {
             c.sounds.push_back({"sndOdd", [] {
                                     Pcm p;
                                     // The channel count stays at Pcm's default, which must not
                                     // divide three evenly for this case to hold.
                                     p.samples = {0.f, 0.f, 0.f};
                                     return p;
                                 }});
         },
         "sound sndOdd: samples do not fill every channel"},
    };
    for (const Case& k : cases) {
        // Built afresh for each case, so one case's damage never reaches the next.
        Catalogue c;
        c.sprites.push_back(dot("sDot", 2));
        c.sounds.push_back(tone("sndA", 100));
        // `failure` takes its catalogue by value, so `c` is still intact for `spoil`. A clean bake
        // here shows that the later refusal comes from the spoiling alone.
        EXPECT_EQ(failure(c), "") << "the base catalogue must bake";
        k.spoil(c);
        EXPECT_NE(failure(c).find(k.expect), std::string::npos) << k.what << ": got \"" << failure(c) << "\"";
    }
}

TEST(Engine, FailedBakeLeavesNoStaleManifest) {
    const fs::path out = fs::temp_directory_path() / ("fz_engine_stale_" + std::to_string(::getpid()));
    fs::create_directories(out);
    // The temporary stream closes at the end of this statement, so the old manifest is on disk
    // before the bake starts.
    std::ofstream(out / "manifest.json") << "{}";
    Catalogue c;
    c.sprites.push_back(dot("sBoom"));
    c.sprites.back().draw = [](cairo_t*, int, int, int) { throw std::runtime_error("no ink"); };
    EXPECT_THROW(render_all(c, out.string()), std::runtime_error);
    EXPECT_FALSE(fs::exists(out / "manifest.json"));
    fs::remove_all(out);
}

// Call this after `pack`, which writes each rectangle's page and position into the groups. A
// failed ASSERT leaves only this helper; the calling test carries on.
void expect_apart(const std::vector<PackGroup>& groups, const std::vector<PageSize>& pages, int size) {
    std::vector<const PackRect*> all;
    for (const PackGroup& g : groups)
        for (const PackRect& r : g.rects) {
            ASSERT_GE(r.page, 0);
            ASSERT_LT(r.page, static_cast<int>(pages.size()));
            EXPECT_TRUE(r.x >= kPad && r.y >= kPad && r.x + r.w + kPad <= pages[r.page].w &&
                        r.y + r.h + kPad <= pages[r.page].h && pages[r.page].w <= size && pages[r.page].h <= size);
            all.push_back(&r);
        }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // Each side brings its own padding, so neighbours on a page need a gap of 2 * kPad
            // along at least one axis.
            const PackRect &a = *all[i], &b = *all[j];
            // The padded rectangles must not meet: kPad clear texels around each one.
            const bool apart = a.page != b.page || a.x + a.w + kPad <= b.x - kPad || b.x + b.w + kPad <= a.x - kPad ||
                               a.y + a.h + kPad <= b.y - kPad || b.y + b.h + kPad <= a.y - kPad;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " touch";
        }
}

TEST(Engine, PackerKeepsGroupsTogetherAndRectanglesApart) {
    std::vector<PackGroup> groups;
    for (int g = 0; g < 12; ++g) {
        PackGroup group{"g" + std::to_string(g), true, {}};
        // Sizes vary but repeat from run to run: widths run from 10 to 49 and heights from 8 to
        // 37. For g = 1, f = 2 the rectangle is 23 by 15.
        for (int f = 0; f < 5 + g; ++f) group.rects.push_back({10 + (g * 7 + f * 3) % 40, 8 + (g * 5 + f) % 30});
        groups.push_back(group);
    }
    // Only two squares of 100 fit across 256 and two down, so a page holds at most four and nine
    // need at least three pages.
    groups.push_back({"big", true, std::vector<PackRect>(9, PackRect{100, 100})});  // more than a page
    groups.push_back({"glyphs", false, std::vector<PackRect>(20, PackRect{12, 20})});
    const std::vector<PageSize> pages = pack(groups, 256);
    expect_apart(groups, pages, 256);
    EXPECT_GT(pages.size(), 1u);
    for (const PackGroup& g : groups) {
        if (g.name == "big") continue;  // too big for one page: spread out
        for (const PackRect& r : g.rects) EXPECT_EQ(r.page, g.rects[0].page) << g.name << " was split";
    }
}

TEST(Engine, PackerPutsEachTierOnPagesOfItsOwnInOrder) {
    // Given last, the first frame's art still comes first; each tier starts a page of its own,
    // so the small first tiers give small pages even with room left on them.
    std::vector<PackGroup> groups;
    for (int g = 0; g < 8; ++g)
        groups.push_back({"late" + std::to_string(g), true, std::vector<PackRect>(6, PackRect{40, 30})});
    groups.push_back({"screens", true, std::vector<PackRect>(3, PackRect{50, 50}), kFirstScreensTier});
    // Now groups[8] is "screens" and groups.back() is "first"; the checks below rely on these
    // positions.
    groups.push_back({"first", true, {{20, 20}}, kFirstFrameTier});
    const std::vector<PageSize> pages = pack(groups, 256);
    expect_apart(groups, pages, 256);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(groups.back().rects[0].page, 0);
    for (const PackRect& r : groups[8].rects) EXPECT_EQ(r.page, 1);
    for (std::size_t g = 0; g < 8; ++g)
        for (const PackRect& r : groups[g].rects) EXPECT_GE(r.page, 2) << groups[g].name << " shares an early page";
    // The 20 by 20 rectangle must get a page cut down to about its own size, at most 576 texels,
    // not a full 256 by 256.
    EXPECT_LE(pages[0].w * pages[0].h, 24 * 24);
    // Two rows of 50 would be at least 100 high, so this limit holds only if the three screens sit
    // side by side.
    EXPECT_LE(pages[1].h, 60);
}

TEST(Engine, PackerRefusesWhatCannotFit) {
    std::vector<PackGroup> too_wide = {{"wide", true, {{300, 10}}}};
    EXPECT_THROW(pack(too_wide, 256), std::runtime_error);
    // At most 16 squares of 60 fit on a 256 page, so 40 cannot share one. The false flag makes
    // that an error, whereas the "big" group above, flagged true, is spread over several pages.
    std::vector<PackGroup> font = {{"font", false, std::vector<PackRect>(40, PackRect{60, 60})}};
    EXPECT_THROW(pack(font, 256), std::runtime_error);
}

TEST(Engine, EncodedSoundKeepsItsExactLength) {
    for (long frames : {1L, 1000L, 44100L, 44101L}) {
        Pcm p;
        p.channels = 2;
        // Samples are interleaved, two per frame, while the length checked below counts frames.
        for (long i = 0; i < frames * 2; ++i) p.samples.push_back(0.2f * std::sin(0.01f * i));
        const std::vector<std::uint8_t> ogg = encode_ogg(p, stream_serial("sndX"));
        // The last page's granule position, little-endian at byte 6 of its header.
        std::size_t at = ogg.size();
        // The scan keeps the last match. If there is none, `at` stays at the stream's size and the
        // ASSERT below stops the test before any header byte is read.
        for (std::size_t i = 0; i + 4 <= ogg.size(); ++i)
            if (ogg[i] == 'O' && ogg[i + 1] == 'g' && ogg[i + 2] == 'g' && ogg[i + 3] == 'S') at = i;
        ASSERT_LT(at + 14, ogg.size());
        long long g = 0;
        // Goes from the highest byte down: 44100 is stored as 0x44, 0xAC and six zeros, so `g`
        // becomes 0xAC and then 0xAC44.
        for (int i = 7; i >= 0; --i) g = (g << 8) | ogg[at + 6 + i];
        EXPECT_EQ(g, frames);
        EXPECT_EQ(encode_ogg(p, stream_serial("sndX")), ogg) << "encoding must repeat byte for byte";
    }
}
}  // namespace
