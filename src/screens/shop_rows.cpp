// The shop pages' shared row texts and press feedback.
#include "screens/shop_rows.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "frenzy/oCross.h"
#include "screens/layout.h"

double swing(double deg) { return std::abs(deg) < 0.1 ? 0.1 : deg; }

double fit(const Renderer& gfx, const Font& font, std::string_view text, double limit) {
    return std::max(limit, gfx.text_width(font, text)) / limit;
}

void draw_row_title(Game& g, double n, int i, double hi, double y, std::string_view title) {
    Renderer& gfx = g.pf.gfx;
    const ShopMetrics m = shop_metrics(g, 0);
    const double W = g.w, ps = m.p * m.sd, u = 1 + std::sin(n / 2 + 2 * i) / 20;
    const double ts = 1.5 * g.s * u / fit(gfx, *g.ZOQfont, title, 400);
    gfx.draw_text(*g.ZOQfont, (hi - 0.5) * W, y + 0.2 * ps, title, ts, ts, swing(5 * std::sin(n / 4 + i)), c_white,
                  1, HAlign::centre, VAlign::middle);
}

void draw_row_desc(Game& g, double n, int i, double hi, double y, std::string_view desc) {
    constexpr Colour kDesc = 0xDDDDDD;
    Renderer& gfx = g.pf.gfx;
    const ShopMetrics m = shop_metrics(g, 0);
    const double W = g.w, ps = m.p * m.sd, u = 1 + std::sin(n / 2 + 2 * i) / 20;
    const double ds = 1.4 * g.s * u / fit(gfx, *g.ZOQsmallfont, desc, 400);
    gfx.draw_text(*g.ZOQsmallfont, (hi - 0.5) * W, y + 0.6 * ps, desc, ds, ds, swing(2.5 * std::sin(n / 5 + 2 * i)),
                  kDesc, 1, HAlign::centre, VAlign::middle);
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
