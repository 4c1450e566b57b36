// The baked manifest holds everything the game asks for: each sprite with the frames it uses, each
// sound (loops of the right length, frenzy pairs of equal length), the fonts with their exact
// character sets, the text path; and the atlas is sound: pages within limits, no frame overlapping
// another, every file in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#define STB_VORBIS_HEADER_ONLY  // the decoder itself comes from libstb
#include <stb_vorbis.h>

#include "baked.h"
#include "inventory.h"
#include "platform/assets/manifest.h"

namespace {
using nlohmann::json;
namespace inv = bake::inventory;

// A section the manifest lacks comes back as one shared empty object, so callers can hold the
// reference and still get failures that name the absent entry. The object is static because a
// local one would be gone once the function returned.
const json& section(const char* name) {
    static const json empty = json::object();
    const json& m = baked::manifest();
    return m.contains(name) ? m.at(name) : empty;
}

// The granule position of the last page of an OGG stream: its length in samples.
long long final_granule(const std::string& ogg) {
    // The scan runs backwards from the end, so the first page that passes is the last one. The +
    // 14 bound covers the highest byte read below, at + 13. A match at 0 has to end the loop: at -
    // 1 would wrap round to npos and rfind would find the same page again forever.
    for (std::size_t at = ogg.rfind("OggS"); at != std::string::npos && at + 14 <= ogg.size();
         at = at ? ogg.rfind("OggS", at - 1) : std::string::npos) {
        if (!(static_cast<unsigned char>(ogg[at + 5]) & 0x04)) continue;  // not the end-of-stream page
        long long g = 0;
        // The granule is stored low byte first in bytes 6 to 13, so reading starts from the
        // highest one. For example 44 AC followed by six zero bytes gives 0xAC44, which is 44100
        // samples.
        for (int i = 7; i >= 0; --i) g = (g << 8) | static_cast<unsigned char>(ogg[at + 6 + i]);
        return g;
    }
    return -1;
}

TEST(Inventory, ManifestLoadsIntoTheGame) {
    Assets a;
    std::string error;
    ASSERT_TRUE(a.load(baked::asset_dir(), &error)) << error;
    EXPECT_FALSE(a.pages().empty());
}

// Having more frames than the game uses is accepted; only too few fails. A missing sprite is
// recorded and skipped, so one run lists all of them, and the const lookup below is never made
// with an absent key.
TEST(Inventory, EverySpriteWithItsFrames) {
    const json& sprites = section("sprites");
    for (const auto& need : inv::kSprites) {
        const std::string name(need.name);
        if (!sprites.contains(name)) {
            ADD_FAILURE() << "sprite " << name << " is missing";
            continue;
        }
        EXPECT_GE(sprites[name]["frames"].size(), static_cast<std::size_t>(need.frames)) << "sprite " << name;
    }
}

TEST(Inventory, FixedFrameSizesHold) {
    const json& sprites = section("sprites");
    // A sprite or a field that is absent reads as -1, which can't match a required size, so the
    // failure shows up as a wrong size instead of an exception.
    auto size = [&](std::string_view n) {
        const json s = sprites.contains(std::string(n)) ? sprites[std::string(n)] : json::object();
        return std::pair{s.value("w", -1), s.value("h", -1)};
    };
    for (const auto& need : inv::kFixedSizes) {
        const auto [w, h] = size(need.name);
        // A zero in the table means that side is free, so an entry can fix the width alone, the
        // height alone or both.
        if (need.w) {
            EXPECT_EQ(w, need.w) << need.name << " width";
        }
        if (need.h) {
            EXPECT_EQ(h, need.h) << need.name << " height";
        }
    }
    for (std::string_view n : inv::kSameSizeAsStoreBG) EXPECT_EQ(size(n), size("sStoreBG")) << n;
}

// The length is checked three ways against the manifest's sample count: the granule of the last
// page, the number of samples the decoder really yields, and the seconds worked out from the rate.
TEST(Inventory, EverySoundAndAliasPlayable) {
    const json& sounds = section("sounds");
    for (const auto& need : inv::kSounds) {
        const std::string name(need);
        if (!sounds.contains(name)) {
            ADD_FAILURE() << "sound " << name << " is missing";
            continue;
        }
        const json& s = sounds[name];
        const std::string ogg = baked::read_bytes(baked::asset_dir() + "/" + s.value("file", ""));
        // This one is fatal and ends the whole test, since everything after it in the loop needs
        // the file's bytes.
        ASSERT_FALSE(ogg.empty()) << "sound " << name << ": no file";
        EXPECT_EQ(final_granule(ogg), s.value("samples", -1LL)) << "sound " << name << ": encoded length";
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        // The decoder returns samples per channel, or a negative number on failure, and allocates
        // pcm itself. The caller must free it; after a failure it is still null, which free
        // accepts.
        const int decoded = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(ogg.data()),
                                                     static_cast<int>(ogg.size()), &channels, &rate, &pcm);
        std::free(pcm);
        EXPECT_EQ(decoded, s.value("samples", -1LL)) << "sound " << name << ": decoded length";
        EXPECT_EQ(rate, s.value("rate", 0)) << "sound " << name;
        // Seconds must equal samples over rate: 44100 samples at 22050 would have to say 2.0. The
        // default rate of 1 keeps an absent rate from dividing by zero.
        EXPECT_NEAR(s.value("length", 0.0), s.value("samples", 0.0) / s.value("rate", 1.0), 1e-9) << name;
    }
    // An alias must match its numbered sound in the whole manifest entry, file and lengths
    // included, not just in name. The comparison is made only where both entries exist.
    for (const auto& a : inv::kSoundAliases)
        if (sounds.contains(std::string(a.name)) && sounds.contains(std::string(a.number))) {
            EXPECT_EQ(sounds[std::string(a.name)], sounds[std::string(a.number)]) << a.name << " is sound " << a.number;
        }
}

TEST(Inventory, MusicLoopsAndFrenzyPairs) {
    const json& sounds = section("sounds");
    auto samples = [&](std::string_view n) {
        return sounds.contains(std::string(n)) ? sounds[std::string(n)].value("samples", -1LL) : -1LL;
    };
    // The design's frenzy pairs (normal, destroyed) and calm tracks, by sound number.
    const std::string_view pairs[][2] = {{"8", "9"},   {"10", "11"}, {"12", "13"}, {"14", "15"},
                                         {"24", "27"}, {"25", "26"}, {"28", "29"}};
    const std::string_view calm[] = {"16", "17", "18", "19", "20", "21", "22", "23"};
    for (const auto& pair : pairs) {
        EXPECT_GT(samples(pair[0]), 0) << "frenzy track " << pair[0];
        EXPECT_EQ(samples(pair[0]), samples(pair[1])) << "pair " << pair[0] << "/" << pair[1] << " differ in length";
    }
    std::vector<std::string_view> loops(std::begin(calm), std::end(calm));
    for (const auto& pair : pairs) loops.insert(loops.end(), {pair[0], pair[1]});
    for (std::string_view n : loops) {
        const json s = sounds.contains(std::string(n)) ? sounds[std::string(n)] : json::object();
        EXPECT_TRUE(s.value("loop", false)) << "track " << n << " must loop";
        const double len = s.value("length", 0.0);
        EXPECT_GE(len, inv::kLoopMinSeconds) << "track " << n;
        EXPECT_LE(len, inv::kLoopMaxSeconds) << "track " << n;
    }
}

TEST(Inventory, FontsHoldExactlyTheirCharacters) {
    const json& fonts = section("fonts");
    // The design's character sets, in glyph order (the large fonts' with the warning's comma and
    // the prompt box's minus and underscore last).
    const std::string_view zoq = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+()'!?:./ ,-_";
    const struct {
        std::string_view name, chars;
    } sets[] = {{"ZOQfont", zoq}, {"ZOQsmallfont", zoq}, {"ZOQsharefont", "0123456789."}};
    for (const auto& set : sets) {
        const auto need = std::find_if(std::begin(inv::kFonts), std::end(inv::kFonts),
                                       [&](const auto& n) { return n.name == set.name; });
        ASSERT_NE(need, std::end(inv::kFonts)) << set.name;
        EXPECT_EQ(need->chars, set.chars) << set.name;
    }
    for (const auto& need : inv::kFonts) {
        const std::string name(need.name);
        ASSERT_TRUE(fonts.contains(name)) << "font " << name << " is missing";
        const json& f = fonts[name];
        EXPECT_EQ(f.value("chars", ""), need.chars) << "font " << name;
        ASSERT_EQ(f["glyphs"].size(), need.chars.size()) << "font " << name;
        EXPECT_GT(f.value("line_height", 0.0), 0) << "font " << name;
        for (std::size_t i = 0; i < need.chars.size(); ++i)
            if (need.chars[i] != ' ') {
                EXPECT_GT(f["glyphs"][i].value("advance", 0.0), 0) << name << " '" << need.chars[i] << "'";
            }
    }
}

TEST(Inventory, TextPathIsASmallClosedLoopStartingAtTheOrigin) {
    Assets a;
    ASSERT_TRUE(a.load(baked::asset_dir()));
    ASSERT_TRUE(section("paths").contains("pathText"));
    // Taken as a copy, because the scaling further down changes the path in place.
    Path p = a.path("pathText");
    EXPECT_TRUE(p.closed);
    EXPECT_GT(p.length, 100);
    for (const auto& pt : p.points) {
        EXPECT_LT(std::abs(pt.x), 200);
        EXPECT_LT(std::abs(pt.y), 200);
    }
    // Start-up scales it about its centre: the start must stay at the origin, so captions that
    // follow it from their own place do not jump, and the loop closes there again.
    p.scale_about_centre(0.78, 0.78);
    // 0 and 1 are the two ends of the path; on a closed loop both must land on the same point.
    for (double at : {0.0, 1.0}) {
        EXPECT_NEAR(p.point_at(at).first, 0, 1e-9) << at;
        EXPECT_NEAR(p.point_at(at).second, 0, 1e-9) << at;
    }
}
}  // namespace
