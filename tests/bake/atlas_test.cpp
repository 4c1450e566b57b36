// The atlas as the renderer will load it: every page a PNG of the size the manifest says and at most
// 2048 x 2048, every frame and glyph rectangle inside its page, and no two rectangles overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "baked.h"

namespace {
using nlohmann::json;

struct Rect {
    std::string who;
    int page, x, y, w, h;
};

std::vector<Rect> all_rects() {
    std::vector<Rect> out;
    const json& m = baked::manifest();
    const json sprites_js = m.value("sprites", json::object());  // items() of a temporary dangles
    for (const auto& [name, s] : sprites_js.items())
        for (std::size_t i = 0; i < s["frames"].size(); ++i) {
            const json& f = s["frames"][i];
            out.push_back({name + "#" + std::to_string(i), f["page"], f["x"], f["y"], f["w"], f["h"]});
        }
    const json fonts_js = m.value("fonts", json::object());  // items() of a temporary dangles
    for (const auto& [name, f] : fonts_js.items())
        for (std::size_t i = 0; i < f["glyphs"].size(); ++i) {
            const json& g = f["glyphs"][i];
            out.push_back({name + " glyph " + std::to_string(i), f["page"], g["x"], g["y"], g["w"], g["h"]});
        }
    return out;
}

TEST(Atlas, TrimmedFramesSitInsideTheirFrame) {
    const json sprites = baked::manifest().value("sprites", json::object());
    for (const auto& [name, s] : sprites.items()) {
        const double w = s["w"], h = s["h"], texel = s["texel"];
        for (std::size_t i = 0; i < s["frames"].size(); ++i) {
            const json& f = s["frames"][i];
            const double ox = f["ox"], oy = f["oy"], fw = f["w"].get<double>() / texel,
                         fh = f["h"].get<double>() / texel;
            EXPECT_TRUE(ox >= 0 && oy >= 0 && ox + fw <= w + 1 / texel && oy + fh <= h + 1 / texel)
                << name << " frame " << i << " pokes out of its " << w << "x" << h << " frame";
        }
    }
}

TEST(Atlas, PagesAreBakedPagesWithinTheLimit) {
    const json& m = baked::manifest();
    ASSERT_FALSE(m.value("pages", json::array()).empty()) << "no atlas pages";
    ASSERT_EQ(m["pages"].size(), m["page_sizes"].size());
    for (std::size_t p = 0; p < m["pages"].size(); ++p) {
        const std::string file = baked::asset_dir() + "/" + m["pages"][p].get<std::string>();
        ASSERT_EQ(baked::read_bytes(file).substr(0, 4), "FZP1") << file;
        int w = 0, h = 0;
        ASSERT_TRUE(read_page_size(file, w, h)) << file;
        EXPECT_EQ(w, m["page_sizes"][p][0].get<int>());
        EXPECT_EQ(h, m["page_sizes"][p][1].get<int>());
        EXPECT_LE(w, 2048);
        EXPECT_LE(h, 2048);
    }
}

TEST(Atlas, RectanglesStayOnTheirPageAndNeverOverlap) {
    const json& m = baked::manifest();
    const std::vector<Rect> rects = all_rects();
    ASSERT_FALSE(rects.empty());
    for (const Rect& r : rects) {
        ASSERT_GE(r.page, 0) << r.who;
        ASSERT_LT(r.page, static_cast<int>(m["page_sizes"].size())) << r.who;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0) << r.who;
        EXPECT_LE(r.x + r.w, m["page_sizes"][r.page][0].get<int>()) << r.who;
        EXPECT_LE(r.y + r.h, m["page_sizes"][r.page][1].get<int>()) << r.who;
    }
    std::vector<const Rect*> sorted;
    for (const Rect& r : rects) sorted.push_back(&r);
    std::sort(sorted.begin(), sorted.end(),
              [](auto a, auto b) { return std::tie(a->page, a->x) < std::tie(b->page, b->x); });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1;
             j < sorted.size() && sorted[j]->page == sorted[i]->page && sorted[j]->x < sorted[i]->x + sorted[i]->w;
             ++j) {
            const Rect &a = *sorted[i], &b = *sorted[j];
            EXPECT_FALSE(b.y < a.y + a.h && a.y < b.y + b.h) << a.who << " overlaps " << b.who;
        }
}
}  // namespace

namespace {
// Sprites whose drawing is meant to run off some sides of their frame, and which sides (Left, Top,
// Right, Bottom): tiles, strips, screen-filling backdrops and covers, textures and maps the shaders
// sample edge to edge, mirrored halves (cut at the seam) and clips whose cut sides lie on the
// screen's edges where the game pins them.
const std::map<std::string, std::string, std::less<>> kMeantToBeCut = {
    // backdrops, tiles and strips
    {"sOMG", "LTRB"},
    {"sOMGW", "LTRB"},
    {"sCode", "LTRB"},
    {"sCodeTile", "LTRB"},
    {"sPsyBack1", "LTRB"},
    {"sPsyBack2", "LTRB"},
    {"sPsyBack5", "LTRB"},
    {"sSkinBacks", "LTRB"},
    {"sStarsBack", "LTRB"},
    {"sBillCipherBack", "LTRB"},
    {"sStoreBG", "LTRB"},
    {"19", "LTRB"},
    {"20", "LTRB"},
    {"sStoreHeader", "LTRB"},
    {"sProgressBar", "LTRB"},
    {"sPolaroid", "LTRB"},
    // screen covers: the scope's dark surround, the cracked glass, the wrong-number and roof-jump scenes
    {"sScope", "LTRB"},
    {"sCrack", "LTRB"},
    {"sWrongNumba", "LTRB"},
    {"sYolooo", "LTRB"},
    // sampled by shaders
    {"sEyeReflection", "LTRB"},
    {"sEyeballTexture", "LTRB"},
    {"sPupilTextures", "LTRB"},
    {"sRizadozezaSkin", "LTRB"},
    // mirrored halves, cut along the face's middle line
    {"sRizadozezaTopLid", "L"},
    {"sRizadozezaBotLid", "L"},
    {"sRizadozezaMouth", "L"},
    // pinned to the screen's sides and bottom at full screen width
    {"sFire", "LRB"},
    {"sGranma", "LRB"},
    {"sFronzoWeed", "LRB"},
    {"sWow", "LRB"},
    {"sGuns", "LRB"},
    {"sRifle", "LRB"},
    {"sBrakkan", "LRB"},
    {"sExplosion2", "LB"},  // the frame's corner sits in the screen's top corner
    {"sBackButton", "LB"},  // the plate sits in the screen's bottom-left corner
};

// The frames whose drawing reaches the outer border: a cut there shows as a ruler-straight edge.
// Faint antialiasing (under an eighth opaque) does not count.
TEST(Atlas, FramesStayInsideTheirBorderUnlessMeantToBeCut) {
    const json sprites = baked::manifest().value("sprites", json::object());
    ASSERT_FALSE(sprites.empty());
    std::string cut;
    for (const auto& [name, s] : sprites.items()) {
        const auto meant = kMeantToBeCut.find(name);
        const std::string may_cut = meant == kMeantToBeCut.end() ? "" : meant->second;
        const double t = s["texel"];
        const int cw = std::max(1, static_cast<int>(std::ceil(s["w"].get<double>() * t - 1e-9)));
        const int ch = std::max(1, static_cast<int>(std::ceil(s["h"].get<double>() * t - 1e-9)));
        std::string sides_seen;
        int frames_cut = 0;
        for (std::size_t i = 0; i < s["frames"].size(); ++i) {
            const json& f = s["frames"][i];
            const baked::Page& p = baked::page(f["page"].get<int>());
            ASSERT_TRUE(p.px) << "atlas page " << f["page"] << " does not decode";
            const int fx = f["x"], fy = f["y"], fw = f["w"], fh = f["h"];
            const int tx = static_cast<int>(std::lround(f["ox"].get<double>() * t));
            const int ty = static_cast<int>(std::lround(f["oy"].get<double>() * t));
            auto alpha = [&](int x, int y) {
                return p.px.get()[(static_cast<std::size_t>(fy + y) * p.w + fx + x) * 4 + 3];
            };
            auto column = [&](int x) {
                int a = 0;
                for (int y = 0; y < fh; ++y) a = std::max<int>(a, alpha(x, y));
                return a;
            };
            auto row = [&](int y) {
                int a = 0;
                for (int x = 0; x < fw; ++x) a = std::max<int>(a, alpha(x, y));
                return a;
            };
            std::string sides;
            auto side = [&](char c, bool touches) {
                if (touches && may_cut.find(c) == std::string::npos) sides += c;
            };
            side('L', tx == 0 && column(0) >= 32);
            side('T', ty == 0 && row(0) >= 32);
            side('R', tx + fw >= cw && column(fw - 1) >= 32);
            side('B', ty + fh >= ch && row(fh - 1) >= 32);
            if (sides.empty()) continue;
            ++frames_cut;
            for (char c : sides)
                if (sides_seen.find(c) == std::string::npos) sides_seen += c;
        }
        if (frames_cut)
            cut += "\n  " + name + ": " + std::to_string(frames_cut) + " of " + std::to_string(s["frames"].size()) +
                   " frames cut at " + sides_seen;
    }
    EXPECT_TRUE(cut.empty()) << "frames cut by their own border:" << cut;
}
}  // namespace

namespace {
// The largest scale the game draws each big sprite at on the 600 x 1000 screen (art pixels to
// screen pixels), from the placement formulas of the effects that draw it; g.s is 600 / 1536.
constexpr double kW = 600, kH = 1000, kS = 600.0 / 1536;
struct DrawnScale {
    const char* name;
    double scale;
};
const DrawnScale kDrawnLarge[] = {
    {"sWrongNumba", std::max(kW / 82, kH / 130) * 1.01},  // covers the screen
    {"sFire", kW / 119},                                  // the screen's width
    {"sWow", 1.2 * 2 * kW / 357},                         // stretched 1.2 upwards
    {"sFronzoWeed", kW / 200},
    {"sGranma", kW / 168},
    {"sYolooo", kW / 168},
    {"sExplosion2", 1.01 * kW / 168},
    {"sGuns", kW / 240},
    {"sScope", kW / 239},
    {"sCrack", kH / 500 + 0.01},
    {"sBrakkan", kW / 300},
    {"sSanic", 6 * kS},
    {"sKrando", 4 * kS},
    {"sRifle", 4 * kS},
    {"sBeard", 4 * kS},
    {"sPsyCats", 3 * kS},
};

TEST(Atlas, BigCaptionFontShowsOneToOneAtItsDrawnScale) {
    const json fonts = baked::manifest().value("fonts", json::object());
    ASSERT_TRUE(fonts.contains("fontImpact"));
    EXPECT_LE(4 * kS / fonts["fontImpact"].value("texel", 1.0), 1.0) << "the big captions draw it at 4 * s";
}

TEST(Atlas, BigSpritesShowAtMostTwoScreenPixelsPerTexel) {
    const json sprites = baked::manifest().value("sprites", json::object());
    ASSERT_FALSE(sprites.empty());
    for (const DrawnScale& d : kDrawnLarge) {
        ASSERT_TRUE(sprites.contains(d.name)) << d.name;
        const double texel = sprites[d.name]["texel"];
        EXPECT_LE(d.scale / texel, 2.0) << d.name << " drawn at " << d.scale << " shows " << d.scale / texel
                                        << " screen pixels per texel";
    }
}
}  // namespace

// A tile drawn edge to edge beside the next one (the star layers, the code screen) has its edge
// texels repeated in the texel round it on the page: filtering at its edge then reads the tile,
// where a clear pad showed as a dark line between the tiles.
TEST(Atlas, TilesRepeatTheirEdgesRoundThem) {
    for (const char* name : {"sStarsBack", "sCodeTile"}) {
        const json& s = baked::manifest()["sprites"][name];
        ASSERT_TRUE(s.is_object()) << name;
        for (const json& f : s["frames"]) {
            const baked::Page& p = baked::page(f["page"].get<int>());
            ASSERT_TRUE(p.px) << name;
            const int x = f["x"], y = f["y"], w = f["w"], h = f["h"];
            auto same = [&](int ax, int ay, int bx, int by) {
                const std::uint8_t* a = &p.px[(static_cast<std::size_t>(ay) * p.w + ax) * 4];
                const std::uint8_t* b = &p.px[(static_cast<std::size_t>(by) * p.w + bx) * 4];
                return std::equal(a, a + 4, b);
            };
            int differ = 0;
            for (int yy = y; yy < y + h; ++yy) differ += !same(x - 1, yy, x, yy) + !same(x + w, yy, x + w - 1, yy);
            for (int xx = x; xx < x + w; ++xx) differ += !same(xx, y - 1, xx, y) + !same(xx, y + h, xx, y + h - 1);
            EXPECT_EQ(differ, 0) << name << ": its pad is not its edge";
        }
    }
}
