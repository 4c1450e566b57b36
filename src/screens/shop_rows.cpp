// The shop pages' shared row texts and press feedback.
#include "screens/shop_rows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game.h"
#include "frenzy/oCross.h"
#include "platform/gfx/text_layout.h"
#include "screens/layout.h"

double swing(double deg) {
    return std::abs(deg) < 0.1 ? 0.1 : deg;
}

double fit(const Renderer& gfx, const Font& font, std::string_view text, double limit) {
    return std::max(limit, gfx.text_width(font, text)) / limit;
}

// NOTE: the row's own rule lets a title or a description grow to 400 units at 1.5 or 1.4 times the
// scale, which on a phone is wider than the space left of the button column at the pulse's peak;
// those are held to kRowTextWidth of the screen, the rest keep their size.
namespace {
double within_row(const Renderer& gfx, const Font& font, std::string_view text, double size, double W) {
    const double w = gfx.text_width(font, text) * size;
    return w > kRowTextWidth * W ? size * kRowTextWidth * W / w : size;
}

// The largest size at which no line of `text` (centred on (x, y), turned by up to `rot` degrees)
// reaches into the corner right of c.left and below c.top.
double clear_of(const Renderer& gfx, const Font& font, std::string_view text, double size, double x, double y,
                double rot, const RowCorner& c) {
    constexpr double kInk = 6;  // the glyphs' outline past their advance, in font units
    const int lines = text_layout::line_count(text);
    const double tilt = std::abs(std::sin(rot * std::numbers::pi / 180));
    std::size_t start = 0;
    for (int k = 0; k < lines; ++k) {
        std::size_t end = text.find('#', start);
        if (end == std::string_view::npos) end = text.size();
        const double half = gfx.text_width(font, text.substr(start, end - start)) / 2 + kInk;
        const double low = (k - (lines - 1) / 2.0 + 0.5) * font.line_height + half * tilt;  // below y at size 1
        start = end + 1;
        if (y + low * size <= c.top || x + half * size <= c.left) continue;
        const double by_height = low > 0 ? (c.top - y) / low : 0, by_width = (c.left - x) / half;
        size = std::max(0.0, std::min(size, std::max(by_height, by_width)));
    }
    return size;
}
}  // namespace

void draw_row_title(Game& g, double n, int i, double hi, double y, std::string_view title) {
    Renderer& gfx = g.pf.gfx;
    const ShopMetrics m = shop_metrics(g, 0);
    const double W = g.w, ps = m.p * m.sd, u = 1 + std::sin(n / 2 + 2 * i) / 20;
    const double ts = within_row(gfx, *g.ZOQfont, title, 1.5 * g.s * u / fit(gfx, *g.ZOQfont, title, 400), W);
    gfx.draw_text(*g.ZOQfont, (hi - 0.5) * W, y + 0.2 * ps, title, ts, ts, swing(5 * std::sin(n / 4 + i)), c_white, 1,
                  HAlign::centre, VAlign::middle);
}

void draw_row_desc(Game& g, double n, int i, double hi, double y, std::string_view desc, const RowCorner* clear) {
    constexpr Colour kDesc = 0xDDDDDD;
    Renderer& gfx = g.pf.gfx;
    const Font& font = *g.ZOQsmallfont;
    const ShopMetrics m = shop_metrics(g, 0);
    const double W = g.w, ps = m.p * m.sd, u = 1 + std::sin(n / 2 + 2 * i) / 20;
    const double x = (hi - 0.5) * W, yc = y + 0.6 * ps, rot = swing(2.5 * std::sin(n / 5 + 2 * i));
    double ds = within_row(gfx, font, desc, 1.4 * g.s * u / fit(gfx, font, desc, 400), W);
    if (clear) ds = clear_of(gfx, font, desc, ds, x, yc, rot, *clear);
    gfx.draw_text(font, x, yc, desc, ds, ds, rot, kDesc, 1, HAlign::centre, VAlign::middle);
}

// NOTE: the zone moves with its row as it slides in from the left, and a press on the header lying
// over a row is the header's: only the part of a row the player sees answers.
bool zone_pressed(const Game& g, double hi, double header, double y0, double y1) {
    const Pointer& p0 = g.pf.input.pointer[0];
    const double x = p0.x - (hi - 1) * g.w;
    return p0.pressed && p0.y > header && x > 0.7 * g.w && x < 0.97 * g.w && p0.y > y0 && p0.y < y1;
}

void play_quip(Game& g) {
    static constexpr const char* kQuips[3] = {"sndQuip1", "sndQuip2", "sndQuip3"};  // sounds 56, 57, 58
    const SoundHandle h = g.pf.audio.play(g.assets.sound(kQuips[g.rng.irandom(2)]), false);
    g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
}

void zone_feedback(Game& g, const Pointer& p0) {
    g.pf.audio.play(g.assets.sound("sndTip"), false);
    make_tap_cross(g, p0.x, p0.y);
}
