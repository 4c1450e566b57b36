// The atlas as the renderer will load it: every page a PNG of the size the manifest says and at most
// 2048 x 2048, every frame and glyph rectangle inside its page, and no two rectangles overlapping.
#include <gtest/gtest.h>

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
            const double ox = f["ox"], oy = f["oy"], fw = f["w"].get<double>() / texel, fh = f["h"].get<double>() / texel;
            EXPECT_TRUE(ox >= 0 && oy >= 0 && ox + fw <= w + 1 / texel && oy + fh <= h + 1 / texel)
                << name << " frame " << i << " pokes out of its " << w << "x" << h << " frame";
        }
    }
}

TEST(Atlas, PagesArePngsWithinTheLimit) {
    const json& m = baked::manifest();
    ASSERT_FALSE(m.value("pages", json::array()).empty()) << "no atlas pages";
    ASSERT_EQ(m["pages"].size(), m["page_sizes"].size());
    for (std::size_t p = 0; p < m["pages"].size(); ++p) {
        const std::string png = baked::read_bytes(baked::asset_dir() + "/" + m["pages"][p].get<std::string>());
        ASSERT_GT(png.size(), 24u) << m["pages"][p];
        ASSERT_EQ(png.substr(1, 3), "PNG");
        auto be32 = [&](std::size_t at) {
            unsigned v = 0;
            for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(png[at + i]);
            return static_cast<int>(v);
        };
        EXPECT_EQ(be32(16), m["page_sizes"][p][0].get<int>());
        EXPECT_EQ(be32(20), m["page_sizes"][p][1].get<int>());
        EXPECT_LE(be32(16), 2048);
        EXPECT_LE(be32(20), 2048);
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
    std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) { return std::tie(a->page, a->x) < std::tie(b->page, b->x); });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        for (std::size_t j = i + 1; j < sorted.size() && sorted[j]->page == sorted[i]->page &&
                                    sorted[j]->x < sorted[i]->x + sorted[i]->w;
             ++j) {
            const Rect &a = *sorted[i], &b = *sorted[j];
            EXPECT_FALSE(b.y < a.y + a.h && a.y < b.y + b.h) << a.who << " overlaps " << b.who;
        }
}
}  // namespace
