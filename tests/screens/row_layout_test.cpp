// The shop rows' texts measured against the art they sit on, through the recorded drawing and the
// fonts' glyph boxes, on every row of both pages over a whole pulse of the shop clock: titles and
// descriptions end left of the button column, each label lies inside one dark plate of the button
// art (read from the baked atlas), a condition's value text stays under its bar, a meme's
// description keeps clear of its rate line, and the flat triangle and the bottle and gamer icons
// stand in the row's picture panel, filling it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "bake/baked.h"
#include "platform/gfx/text_layout.h"
#include "screens/screen_rig.h"

namespace {

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool meets(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
};

// Turns (dx, dy) about the anchor by `deg` counter-clockwise on a y-down screen.
Point2 turned(double x, double y, double dx, double dy, double deg) {
    const double a = deg * std::numbers::pi / 180;
    return {x + dx * std::cos(a) + dy * std::sin(a), y - dx * std::sin(a) + dy * std::cos(a)};
}

// Every glyph's box of a recorded text, turned with it, on screen.
std::vector<Box> glyphs(const Font& f, const DrawCommand& c) {
    std::vector<Box> out;
    text_layout::for_each_glyph(f, c.text, c.halign, c.valign, [&](const Glyph& g, double left, double top) {
        Box b;
        for (const double gx : {left, left + g.w / f.texel})
            for (const double gy : {top, top + g.h / f.texel}) {
                const Point2 p = turned(c.x, c.y, gx * c.xscale, gy * c.yscale, c.rot);
                b.add(p.x, p.y);
            }
        out.push_back(b);
    });
    return out;
}

Box hull(const std::vector<Box>& bs) {
    Box h;
    for (const Box& b : bs) h.add(b.x0, b.y0), h.add(b.x1, b.y1);
    return h;
}

// Alpha (0..255) of a sprite frame at art pixel (ax, ay), from the baked atlas page.
int alpha(const Sprite& s, int frame, double ax, double ay) {
    const Frame& f = s.frames[static_cast<std::size_t>(frame)];
    const int px = static_cast<int>(std::floor((ax - f.ox) * s.texel)),
              py = static_cast<int>(std::floor((ay - f.oy) * s.texel));
    if (px < 0 || py < 0 || px >= f.w || py >= f.h) return 0;
    const baked::Page& page = baked::page(f.page);
    if (!page.px) return 0;
    return page.px[(static_cast<std::size_t>(f.y + py) * static_cast<std::size_t>(page.w) +
                    static_cast<std::size_t>(f.x + px)) *
                       4 +
                   3];
}

// The picture panel every row art lights on its left: art pixels (10, 12) to (172, 248).
constexpr double kStageX0 = 10, kStageY0 = 12, kStageX1 = 172, kStageY1 = 248;

struct Page {
    ScreenRig r;
    int page;
    explicit Page(int which) : page(which) {
        const UiLayout L = r.layout();
        r.g().rizadozeza = 123456;
        r.tap(r.g().w / 2.0 + (page == 1 ? 1 : -1) * L.wI * L.k / 2, L.row_y + 5);
        r.frames(80);
    }
    ShopMetrics m() { return shop_metrics(r.g(), page); }
    // Runs `f` on the frames of a whole pulse at every scroll that brings a new row under the header.
    template <class F>
    void each_frame(int rows, F&& f) {
        const ShopMetrics sm = m();
        for (double story = 0; story <= rows * sm.p * sm.sd; story += sm.p * sm.sd) {
            for (int k = 0; k < 26; ++k) {
                r.ui().story = story;
                r.hp.gfx.clear();
                r.frame();
                f();
            }
        }
    }
    std::vector<const DrawCommand*> texts(const std::string& font) {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : r.hp.gfx.commands())
            if (c.op == DrawCommand::Op::text && c.sprite == font && c.overlay) out.push_back(&c);
        return out;
    }
    // The row (0-based) whose span holds screen y, at the current scroll; -1 in a gap or the header.
    int row_at(double y) {
        const ShopMetrics sm = m();
        if (y < (sm.head + sm.scorebar) * sm.sd) return -1;
        const int i =
            static_cast<int>(std::floor((y + r.ui().story) / (sm.p * sm.sd) - (sm.head + sm.scorebar) / sm.p));
        return y >= sm.row_top(i, r.ui().story) && y <= sm.row_top(i, r.ui().story) + sm.elem * sm.sd ? i : -1;
    }
};

// The button art's plate under a label: every pixel of the label's box (in art pixels of the row)
// is on the plate, so it neither straddles a gap between two plates nor hangs over an edge.
bool on_one_plate(const Sprite& button, int frame, const Box& art) {
    for (double x = art.x0; x <= art.x1; x += 1)
        for (double y = art.y0; y <= art.y1; y += 1)
            if (alpha(button, frame, x, y) < 60) return false;  // the lighter plate is about half opaque
    return true;
}

}  // namespace

TEST(RowLayout, SkinsPageTextsKeepToTheirBoxesAndBars) {
    Page p(1);
    ASSERT_EQ(p.r.ui().store, 2);
    const Game& g = p.r.g();
    const Font& big = *g.ZOQfont;
    const Font& small = *g.ZOQsmallfont;
    const Sprite& button = g.assets.sprite("sStoreButton");
    const Sprite& bar = g.assets.sprite("sProgressBar");
    int bar_bottom = 0;  // the empty bar's lowest visible row, art pixels
    for (int y = 0; y < bar.h; ++y)
        if (alpha(bar, 0, bar.w / 2.0, y + 0.5) >= 16) bar_bottom = y + 1;
    const double sd = p.m().sd, W = g.w;
    const double column = button.frames[1].ox * sd;  // the plates' left edge, from the row's left
    std::set<int> titles, values, labels;            // the rows whose texts were measured
    p.each_frame(9, [&] {
        for (const DrawCommand* c : p.texts("ZOQfont")) {
            const int i = p.row_at(c->y);
            const bool title = std::abs(c->x - W / 2) < 1e-6, status = std::abs(c->x - 0.84 * W) < 1e-6;
            if (i < 0 || !(title || status)) continue;  // the header's captions and the back button
            const Box b = hull(glyphs(big, *c));
            const double top = p.m().row_top(i, p.r.ui().story);
            if (title) {
                EXPECT_LT(b.x1, column - 2) << c->text << " runs into the status box";
                titles.insert(i);
            } else {  // the status label: on the status plate
                const Box art{b.x0 / sd, (b.y0 - top) / sd, b.x1 / sd, (b.y1 - top) / sd};
                EXPECT_TRUE(on_one_plate(button, 1, art)) << c->text << " off its plate on row " << i;
            }
        }
        for (const DrawCommand* c : p.texts("ZOQsmallfont")) {
            const int i = p.row_at(c->y);
            if (i < 0 || c->x > W || c->x < 0) continue;
            const double top = p.m().row_top(i, p.r.ui().story), ps = p.m().p * sd;
            const Box b = hull(glyphs(small, *c));
            if (std::abs(c->x - W / 2) < 1e-6) {  // a description
                EXPECT_LT(b.x1, column - 2) << c->text << " runs into the condition box";
                continue;
            }
            // A condition's label (centred) or value (left-aligned), and the bar of its condition.
            const int j = (c->y - top) / ps > 0.7 ? 1 : 0;
            const double bar_top = top + (0.5 + 0.27 * j) * ps, L = 0.26 * W / bar.w;
            if (c->halign == HAlign::left) {
                EXPECT_GT(b.y0, bar_top + bar_bottom * L + 1) << c->text << " under bar " << j << " of row " << i;
                values.insert(i);
            } else {
                EXPECT_LT(b.y1, bar_top - 1) << c->text << " over bar " << j << " of row " << i;
                const Box art{b.x0 / sd, (b.y0 - top) / sd, b.x1 / sd, (b.y1 - top) / sd};
                EXPECT_TRUE(on_one_plate(button, 1, art)) << c->text << " off its plate on row " << i;
                labels.insert(i);
            }
        }
        // Row 8's flat triangle stands inside its picture panel.
        if (const DrawCommand* t = p.r.hp.gfx.last("sRizadozeza"); t && std::abs(t->x - W / 6) < 1e-6) {
            const Sprite& s = g.assets.sprite("sRizadozeza");
            const Frame& f = s.frames[0];
            const double top = p.m().row_top(8, p.r.ui().story);
            EXPECT_GE(t->x + (f.ox - s.xorig) * t->xscale, kStageX0 * sd);
            EXPECT_LE(t->x + (f.ox + f.w / s.texel - s.xorig) * t->xscale, kStageX1 * sd);
            EXPECT_GE(t->y + (f.oy - s.yorig) * t->yscale, top + kStageY0 * sd);
            EXPECT_LE(t->y + (f.oy + f.h / s.texel - s.yorig) * t->yscale, top + kStageY1 * sd);
        }
    });
    EXPECT_EQ(titles.size(), 9u);
    EXPECT_EQ(values.size(), 9u);
    EXPECT_EQ(labels.size(), 9u);
}

TEST(RowLayout, MemePageTextsKeepToTheirBoxesAndIconsFillTheirPanels) {
    Page p(0);
    ASSERT_EQ(p.r.ui().store, 1);
    const Game& g = p.r.g();
    const Font& big = *g.ZOQfont;
    const Font& small = *g.ZOQsmallfont;
    const Sprite& button = g.assets.sprite("sStoreButton");
    const double sd = p.m().sd, W = g.w;
    const double column = button.frames[0].ox * sd;
    std::set<int> titles, descs, icons;
    p.each_frame(15, [&] {
        std::vector<std::vector<Box>> rates(15);  // the rate line's three pieces, per row
        for (const DrawCommand* c : p.texts("ZOQfont")) {
            const int i = p.row_at(c->y);
            if (i < 0) continue;
            const double top = p.m().row_top(i, p.r.ui().story), ps = p.m().p * sd;
            const auto gl = glyphs(big, *c);
            const Box b = hull(gl);
            if (c->halign == HAlign::right) {  // the rate line
                for (const Box& x : gl) rates[static_cast<std::size_t>(i)].push_back(x);
            } else if (std::abs(c->x - W / 2) < 1e-6) {
                EXPECT_LT(b.x1, column - 2) << c->text << " runs into the buy box";
                titles.insert(i);
            } else if (std::abs(c->x - 0.84 * W) < 1e-6 && (c->y - top) / ps < 0.3) {  // BUY or UPGRADE
                const Box art{b.x0 / sd, (b.y0 - top) / sd, b.x1 / sd, (b.y1 - top) / sd};
                EXPECT_TRUE(on_one_plate(button, 0, art)) << c->text << " off its plate on row " << i;
            }
        }
        for (const DrawCommand* c : p.texts("ZOQsmallfont")) {
            const int i = p.row_at(c->y);
            if (i < 0 || std::abs(c->x - W / 2) > 1e-6) continue;
            const auto gl = glyphs(small, *c);
            EXPECT_LT(hull(gl).x1, column - 2) << c->text << " runs into the buy box";
            for (const Box& a : gl)
                for (const Box& r : rates[static_cast<std::size_t>(i)])
                    EXPECT_FALSE(a.meets(r)) << c->text << " runs into the rate line of row " << i;
            descs.insert(i);
        }
        // The bottle and the gamer stand in the picture panel and fill most of its width or height.
        for (const auto& [name, row] : {std::pair{"sMTNbottle", 6}, std::pair{"sKrando", 12}}) {
            const DrawCommand* c = p.r.hp.gfx.last(name);
            if (!c || !c->overlay || p.row_at(c->y) != row) continue;
            const Sprite& s = g.assets.sprite(name);
            const Frame& f = s.frames[0];
            Box b;
            for (const double ax : {f.ox, f.ox + f.w / s.texel})
                for (const double ay : {f.oy, f.oy + f.h / s.texel}) {
                    const Point2 q = turned(c->x, c->y, (ax - s.xorig) * c->xscale, (ay - s.yorig) * c->yscale, c->rot);
                    b.add(q.x, q.y);
                }
            const double top = p.m().row_top(row, p.r.ui().story);
            EXPECT_GE(b.x0, kStageX0 * sd) << name;
            EXPECT_LE(b.x1, kStageX1 * sd) << name;
            EXPECT_GE(b.y0, top + kStageY0 * sd) << name;
            EXPECT_LE(b.y1, top + kStageY1 * sd) << name;
            const double fills =
                std::max((b.x1 - b.x0) / (kStageX1 - kStageX0), (b.y1 - b.y0) / (kStageY1 - kStageY0)) / sd;
            EXPECT_GT(fills, 0.5) << name << " is small in its panel";
            icons.insert(row);
        }
    });
    EXPECT_EQ(titles.size(), 14u);  // the secret row shows neither until it is bought
    EXPECT_EQ(descs.size(), 14u);
    EXPECT_EQ(icons.size(), 2u);
}
