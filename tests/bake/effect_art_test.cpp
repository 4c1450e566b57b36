// The effect art read back from the baked atlas where the game leans on it: the frame counts, art
// widths and anchors its placement formulas assume, clips that really move from frame to frame, the
// scope that hides all but its window, the granny's head under the cap's fixed place, and the pale
// layers the game tints.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "baked.h"

namespace {
using nlohmann::json;

using baked::Page;
using baked::page;

const json& sprite(const std::string& name) {
    static const json none = json::object();
    const json& all = baked::manifest().value("sprites", json::object());
    return all.contains(name) ? baked::manifest()["sprites"][name] : none;
}

// RGBA of a frame's texel at (x, y) art pixels from the sprite's origin; all 0 where trimmed away.
std::array<int, 4> texel_at(const std::string& name, int frame, double x, double y) {
    const json& s = sprite(name);
    const json& f = s["frames"][frame];
    const double t = s["texel"].get<double>();
    const double fx = (x + s["xorig"].get<double>() - f["ox"].get<double>()) * t;
    const double fy = (y + s["yorig"].get<double>() - f["oy"].get<double>()) * t;
    if (fx < 0 || fy < 0 || fx >= f["w"].get<int>() || fy >= f["h"].get<int>()) return {0, 0, 0, 0};
    const Page& p = page(f["page"].get<int>());
    if (!p.px) return {-1, -1, -1, -1};
    const std::size_t at = (static_cast<std::size_t>(f["y"].get<int>() + static_cast<int>(fy)) * p.w +
                            f["x"].get<int>() + static_cast<int>(fx)) *
                           4;
    const unsigned char* c = p.px.get() + at;
    return {c[0], c[1], c[2], c[3]};
}

// The texels of one frame's rectangle, row by row, with its size in front.
std::string frame_bytes(const std::string& name, int frame) {
    const json& f = sprite(name)["frames"][frame];
    const Page& p = page(f["page"].get<int>());
    const int x = f["x"].get<int>(), y = f["y"].get<int>(), w = f["w"].get<int>(), h = f["h"].get<int>();
    std::string out = std::to_string(w) + "x" + std::to_string(h) + ":";
    if (!p.px) return out;
    for (int r = 0; r < h; ++r)
        out.append(reinterpret_cast<const char*>(p.px.get() + (static_cast<std::size_t>(y + r) * p.w + x) * 4), w * 4);
    return out;
}

enum class Anchor { Centre, BottomCentre, BottomLeft };

struct Expect {
    const char* name;
    int frames;
    int w, h;  // 0: the game does not depend on it
    Anchor anchor;
};

const Expect kEffects[] = {
    {"sRifle", 13, 0, 0, Anchor::BottomCentre},
    {"sScope", 1, 239, 0, Anchor::Centre},
    {"sGuns", 45, 240, 0, Anchor::BottomCentre},
    {"sFire", 16, 119, 0, Anchor::BottomCentre},
    {"sWow", 61, 0, 0, Anchor::BottomCentre},
    {"sCrack", 1, 0, 0, Anchor::Centre},
    {"sBulletHole", 1, 0, 0, Anchor::Centre},
    {"sExplosion1", 21, 0, 0, Anchor::Centre},
    {"sExplosion2", 25, 168, 0, Anchor::BottomLeft},
    {"sFrog", 8, 0, 0, Anchor::Centre},
    {"sSanic", 1, 0, 0, Anchor::Centre},
    {"sWrongNumba", 15, 82, 130, Anchor::Centre},
    {"sBeard", 8, 0, 0, Anchor::Centre},
    {"sDoritos", 2, 0, 0, Anchor::Centre},
    {"sChitos", 2, 0, 0, Anchor::Centre},
    {"sPsyCats", 6, 0, 0, Anchor::Centre},
    {"sMTN", 1, 0, 0, Anchor::Centre},
    {"sMTNbottle", 2, 0, 0, Anchor::Centre},
    {"sDoge", 1, 0, 0, Anchor::Centre},
    {"sDogeFace", 1, 0, 0, Anchor::Centre},
    {"sGranma", 27, 168, 0, Anchor::BottomLeft},
    {"sCap", 1, 0, 0, Anchor::Centre},
    {"sYolooo", 77, 168, 0, Anchor::BottomCentre},
    {"sFronzoWeed", 83, 200, 0, Anchor::BottomCentre},
    {"sBrakkan", 18, 0, 0, Anchor::BottomCentre},
    {"sKrando", 1, 0, 0, Anchor::Centre},
    {"sBill", 2, 0, 0, Anchor::Centre},
    {"sConfirmedMark", 1, 0, 0, Anchor::Centre},
    {"sConfirmedRareMark", 1, 0, 0, Anchor::Centre},
    {"sConfirmed", 1, 0, 0, Anchor::Centre},
    {"sSwag", 1, 0, 0, Anchor::Centre},
};

TEST(EffectArt, FrameCountsWidthsAndAnchorsMatchThePlacement) {
    for (const Expect& e : kEffects) {
        SCOPED_TRACE(e.name);
        const json& s = sprite(e.name);
        ASSERT_TRUE(s.contains("frames"));
        EXPECT_EQ(static_cast<int>(s["frames"].size()), e.frames);
        const double w = s["w"].get<double>(), h = s["h"].get<double>();
        if (e.w) {
            EXPECT_EQ(w, e.w);
        }
        if (e.h) {
            EXPECT_EQ(h, e.h);
        }
        const double ox = e.anchor == Anchor::BottomLeft ? 0 : w / 2, oy = e.anchor == Anchor::Centre ? h / 2 : h;
        EXPECT_EQ(s["xorig"].get<double>(), ox);
        EXPECT_EQ(s["yorig"].get<double>(), oy);
    }
}

TEST(EffectArt, ClipFramesAreNeverEmptyAndEachDiffersFromTheNext) {
    for (const Expect& e : kEffects) {
        if (e.frames < 8) continue;
        SCOPED_TRACE(e.name);
        std::string prev;
        for (int f = 0; f < e.frames; ++f) {
            const json& fr = sprite(e.name)["frames"][f];
            EXPECT_GT(fr["w"].get<int>() * fr["h"].get<int>(), 1) << "frame " << f << " is empty";
            std::string now = frame_bytes(e.name, f);
            EXPECT_NE(now, prev) << "frame " << f << " repeats the one before";
            prev = std::move(now);
        }
    }
}

TEST(EffectArt, ScopeHidesTheScreenAroundItsClearWindow) {
    ASSERT_TRUE(sprite("sScope").contains("frames"));
    EXPECT_EQ(texel_at("sScope", 0, 40, 40)[3], 0);
    EXPECT_EQ(texel_at("sScope", 0, -45, 45)[3], 0);
    for (double x : {-118.0, 118.0})
        for (double y : {-198.0, -150.0, 150.0, 198.0}) EXPECT_EQ(texel_at("sScope", 0, x, y)[3], 255) << x << "," << y;
    EXPECT_EQ(texel_at("sScope", 0, 0, -150)[3], 255);
}

// The game lays the cap at (90, -160) from the clip's anchor whatever the frame: her head must be there.
TEST(EffectArt, GrannysHeadStaysUnderTheCap) {
    ASSERT_TRUE(sprite("sGranma").contains("frames"));
    for (int f = 0; f < 27; ++f) {
        EXPECT_EQ(texel_at("sGranma", f, 94, -150)[3], 255) << "frame " << f;
        EXPECT_EQ(texel_at("sGranma", f, 90, -130)[3], 255) << "frame " << f;
    }
}

// The marks and the cats' glow layers are tinted by the game, so they are drawn in pale greys: the
// tint alone gives them their colour.
TEST(EffectArt, TintedLayersArePaleGreys) {
    const std::pair<const char*, int> layers[] = {
        {"sConfirmedMark", 0}, {"sPsyCats", 1}, {"sPsyCats", 3}, {"sPsyCats", 5}};
    for (const auto& [name, frame] : layers) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(frame));
        ASSERT_TRUE(sprite(name).contains("frames"));
        const std::string bytes = frame_bytes(name, frame);
        const std::size_t start = bytes.find(':') + 1;
        int pale = 0, coloured = 0, count = 0;
        for (std::size_t i = start; i + 3 < bytes.size(); i += 4) {
            const int r = static_cast<unsigned char>(bytes[i]), g = static_cast<unsigned char>(bytes[i + 1]),
                      b = static_cast<unsigned char>(bytes[i + 2]), a = static_cast<unsigned char>(bytes[i + 3]);
            if (a < 250) continue;
            ++count;
            pale += (r + g + b) / 3 > 200;
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 24;
        }
        ASSERT_GT(count, 50);
        EXPECT_EQ(coloured, 0);
        EXPECT_GT(pale * 3, count) << pale << " of " << count << " opaque texels pale";
    }
}

}  // namespace
