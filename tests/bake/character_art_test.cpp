// The character's baked art keeps the promises its shaders and animation rely on: the lid maps
// carry (u, v) as written in art_character.cpp, the lid frames open in order from closed to widest,
// and each in-between mouth frame lies between the two shapes of its pair, nearest the right one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "baked.h"

namespace {
using nlohmann::json;

struct Texel {
    int r = 0, g = 0, b = 0, a = 0;
};

using baked::Page;
using baked::page;

// The texel of a sprite frame at art point (dx, dy) from the sprite's origin; clear outside the cel.
Texel probe(const std::string& sprite, int frame, double dx, double dy) {
    const json& s = baked::manifest()["sprites"][sprite];
    const json& f = s["frames"][frame];
    const double t = s["texel"].get<double>();
    const int x = static_cast<int>(std::floor((dx + s["xorig"].get<double>() - f["ox"].get<double>()) * t));
    const int y = static_cast<int>(std::floor((dy + s["yorig"].get<double>() - f["oy"].get<double>()) * t));
    if (x < 0 || y < 0 || x >= f["w"].get<int>() || y >= f["h"].get<int>()) return {};
    const Page& p = page(f["page"].get<int>());
    if (!p.px) return {};
    const unsigned char* c =
        p.px.get() + (static_cast<std::size_t>(f["y"].get<int>() + y) * p.w + f["x"].get<int>() + x) * 4;
    return {c[0], c[1], c[2], c[3]};
}

class CharacterArt : public ::testing::Test {
  protected:
    void SetUp() override {
        const json& sprites = baked::manifest().value("sprites", json::object());
        for (const char* name : {"sRizadozezaTopLid", "sRizadozezaBotLid", "sRizadozezaTeeth"})
            if (!sprites.contains(name)) GTEST_SKIP() << name << " is not baked";
    }
};

TEST_F(CharacterArt, LidMapsCarryTextureCoordinates) {
    // Points of the face relative to the eye centre, on both sides of the middle line (the halves
    // are drawn mirrored, so only the right half exists): u = |dx| / 256, v = (dy + 320) / 512.
    struct Case {
        const char* sprite;
        double dx, dy;
    };
    const Case cases[] = {{"sRizadozezaTopLid", 100, -150},
                          {"sRizadozezaTopLid", 150, -40},
                          {"sRizadozezaBotLid", 200, 120},
                          {"sRizadozezaBotLid", 40, 150}};
    // Each to 12 bits: the top 8 in red and green, the low 4 of u and of v in blue, so the values
    // hold to a sixteenth of an 8-bit step (the probe's point and the texel's centre differ by
    // up to a stored texel, two skin pixels).
    for (const Case& c : cases) {
        const Texel t = probe(c.sprite, 10, c.dx, c.dy);
        ASSERT_EQ(t.a, 255) << c.sprite << " at " << c.dx << ", " << c.dy;
        const double u = (t.r * 16 + t.b / 16) / 4095.0, v = (t.g * 16 + t.b % 16) / 4095.0;
        EXPECT_NEAR(u, c.dx / 256, 2.5 / 256) << c.sprite << " u at " << c.dx << ", " << c.dy;
        EXPECT_NEAR(v, (c.dy + 320) / 512, 2.5 / 512) << c.sprite << " v at " << c.dx << ", " << c.dy;
    }
    EXPECT_EQ(probe("sRizadozezaTopLid", 10, 240, -250).a, 0) << "outside the face there is no skin";
}

TEST_F(CharacterArt, LidsOpenInFrameOrder) {
    // The opening on the middle line: rows not covered by either lid. Frame 0 is shut, and every
    // frame up to the widest opens at least as far as the one before.
    int last = -1;
    for (int n = 0; n < 14; ++n) {
        int open = 0;
        for (int dy = -178; dy <= 178; dy += 2)  // the face's flat base is at 180
            if (probe("sRizadozezaTopLid", n, 2, dy).a < 128 && probe("sRizadozezaBotLid", n, 2, dy).a < 128) ++open;
        if (n == 0) {
            EXPECT_EQ(open, 0) << "closed lids leave a gap";
        }
        EXPECT_GE(open, last) << "lid frame " << n << " opens less than frame " << n - 1;
        last = open;
    }
    EXPECT_GT(last, 90) << "the widest frame barely opens";
}

TEST_F(CharacterArt, TopLidSkinMeetsTheBrowWithoutATear) {
    // Just inside and just outside the top of the lid circle (radius 184) the texture coordinate v
    // differs only by the few pixels between the two points, in every lid frame: the skin that
    // moves with the lid stretches rather than sliding, so a blink tears no seam across the brow.
    for (int n = 0; n < 14; ++n)
        for (const double dx : {2.0, 60.0}) {
            const double crease = -std::sqrt(184.0 * 184 - dx * dx);
            const Texel in = probe("sRizadozezaTopLid", n, dx, crease + 4),
                        out = probe("sRizadozezaTopLid", n, dx, crease - 4);
            ASSERT_EQ(in.a, 255) << "frame " << n;
            ASSERT_EQ(out.a, 255) << "frame " << n;
            EXPECT_LE(std::abs(in.g - out.g), 10) << "lid frame " << n << " at column " << dx;
        }
}

TEST_F(CharacterArt, LidShadingLeavesNoGapWhereTheLidsMeet) {
    // Past the eye corners (|dx| > 150 skin pixels) the lids meet along a line; the two half-size
    // shading images must between them cover every point of the skin there, or the unshaded strip
    // shows as a light dash running on from the corner.
    for (const int n : {0, 10, 13})
        for (const double dx : {156.0, 166.0, 176.0})
            for (double dy = -9; dy <= 13; dy += 2) {
                const double lx = (256 + dx) / 2, ly = (320 + dy) / 2;  // lux pixels
                const int a = probe("sRizadozezaTopLidLux", n, lx, ly).a + probe("sRizadozezaBotLidLux", n, lx, ly).a;
                EXPECT_GT(a, 0) << "lid frame " << n << " at " << dx << ", " << dy;
            }
}

TEST_F(CharacterArt, InBetweenMouthFramesMorphFromLowToHighShape) {
    // Pairs (lo, hi) in order own frames 6 + 4P .. 6 + 4P + 3; the mouth's drawn width walks from
    // shape lo's to shape hi's through them.
    const json& frames = baked::manifest()["sprites"]["sRizadozezaTeeth"]["frames"];
    ASSERT_EQ(frames.size(), 66u);
    auto width = [&frames](int f) { return frames[f]["w"].get<int>(); };
    int p = 0;
    for (int lo = 0; lo < 6; ++lo)
        for (int hi = lo + 1; hi < 6; ++hi, ++p) {
            const std::array<int, 6> walk = {lo, 6 + 4 * p, 7 + 4 * p, 8 + 4 * p, 9 + 4 * p, hi};
            const int dir = width(hi) > width(lo) ? 1 : -1;
            for (std::size_t i = 1; i < walk.size(); ++i)
                EXPECT_GE(dir * (width(walk[i]) - width(walk[i - 1])), -1)
                    << "pair " << lo << "-" << hi << ": frame " << walk[i] << " steps back from frame " << walk[i - 1];
            if (std::abs(width(hi) - width(lo)) > 8) {
                EXPECT_LT(std::abs(width(walk[1]) - width(lo)), std::abs(width(walk[4]) - width(lo)))
                    << "pair " << lo << "-" << hi << " runs the wrong way";
            }
        }
}

}  // namespace
