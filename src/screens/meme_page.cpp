// The meme page: each row's price, rate line, title, description and BUY/UPGRADE label, the press
// on a row's buy zone (purchase or refusal); the icons are in shop_icons.cpp.
#include "screens/meme_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/formats.h"
#include "core/game.h"
#include "economy/catalogue.h"
#include "frenzy/oCross.h"
#include "screens/layout.h"
#include "screens/shop_frame.h"

namespace {

constexpr Colour kGreen = 0x37FF00, kRed = 0xB5332F, kDesc = 0xDDDDDD;

// A swing under 0.1 degrees in size is drawn as 0.1 degrees.
double swing(double deg) {
    return std::abs(deg) < 0.1 ? 0.1 : deg;
}

void refuse(Game& g, const Pointer& p0) {
    static constexpr const char* kQuips[3] = {"sndQuip1", "sndQuip2", "sndQuip3"};  // sounds 56, 57, 58
    const SoundHandle h = g.pf.audio.play(g.assets.sound(kQuips[g.rng.irandom(2)]), false);
    g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
    g.pf.audio.play(g.assets.sound("sndTip"), false);
    make_tap_cross(g, p0.x, p0.y);
}

// The rate line, right-aligned at x_end, drawn right to left in three pieces.
void draw_rate(Game& g, int i, double x_end, double y) {
    Renderer& gfx = g.pf.gfx;
    const Font& font = *g.ZOQfont;
    const RateParts r = rate_parts(i, g.meme[static_cast<std::size_t>(i)]);
    const std::string pieces[3] = {")/MIN", "+" + zoqformat(r.d), zoqformat(r.r) + "("};
    const Colour colours[3] = {c_white, kGreen, c_white};
    const double size =
        g.s / (std::max(450.0, gfx.text_width(font, pieces[2] + pieces[1] + pieces[0])) / 450);
    double x = x_end;
    for (int k = 0; k < 3; ++k) {
        gfx.draw_text(font, x, y, pieces[k], size, size, 0.1, colours[k], 1, HAlign::right, VAlign::middle);
        x -= gfx.text_width(font, pieces[k]) * size;
    }
}

// Text of at most `limit` pixels wide at size 1 keeps its size; wider text shrinks to fit.
double fit(const Renderer& gfx, const Font& font, std::string_view text, double limit) {
    return std::max(limit, gfx.text_width(font, text)) / limit;
}

}  // namespace

void MemesPage::load() {
    for (std::size_t i = 0; i < kMemeRows.size(); ++i) {
        text[i] = kMemeRows[i].text;
        desc[i] = kMemeRows[i].desc;
        cost[i] = kMemeRows[i].cost;
        costm[i] = kMemeRows[i].costm;
        coef[i] = kMemeRows[i].coef;
    }
}

void MemesPage::row(Game& g, const ShopFrame& shop, int i, double hi, double y, double header) {
    Renderer& gfx = g.pf.gfx;
    const ShopMetrics m = shop_metrics(g, 0);
    const double n = shop.n;
    const double W = g.w, ps = m.p * m.sd, u = 1 + std::sin(n / 2 + 2 * i) / 20;
    const Font& font = *g.ZOQfont;
    const double exact = formulacost(g, i);
    gfx.draw_text(font, W * (hi - 0.16), y + 0.47 * ps, cost2kmb(exact), 1.2 * g.s * u, 1.2 * g.s * u, 0.1,
                  c_white, 1, HAlign::centre, VAlign::middle);
    draw_rate(g, i, W * (hi - 0.03), y + 0.78 * ps);

    // NOTE: the buy zone moves with the row as it slides in from the left, and a press on the
    // header lying over a row is the header's: only the part of a row the player sees answers.
    const Pointer& p0 = g.pf.input.pointer[0];
    const double x = p0.x - (hi - 1) * W;
    if (p0.pressed && p0.y > header && x > 0.7 * W && x < 0.97 * W && p0.y > y + 0.09 * ps &&
        p0.y < y + 0.65 * ps) {
        if (!buy_meme(g, i)) refuse(g, p0);
    }

    const auto owned = g.meme[static_cast<std::size_t>(i)];
    const double price = kmbcost(formulacost(g, i));
    if (!(i == 14 && owned == 0)) {
        const std::string title = std::string(text[static_cast<std::size_t>(i)]) +
                                  (owned > 0 ? " X" + std::to_string(owned) : std::string());
        const double ts = 1.5 * g.s * u / fit(gfx, font, title, 400);
        gfx.draw_text(font, (hi - 0.5) * W, y + 0.2 * ps, title, ts, ts, swing(5 * std::sin(n / 4 + i)),
                      c_white, 1, HAlign::centre, VAlign::middle);
        const std::string_view d = desc[static_cast<std::size_t>(i)];
        const double ds = 1.4 * g.s * u / fit(gfx, *g.ZOQsmallfont, d, 400);
        gfx.draw_text(*g.ZOQsmallfont, (hi - 0.5) * W, y + 0.6 * ps, d, ds, ds,
                      swing(2.5 * std::sin(n / 5 + 2 * i)), kDesc, 1, HAlign::centre, VAlign::middle);
    }
    const Colour label = static_cast<double>(g.rizadozeza) >= price ? kGreen : kRed;
    gfx.draw_text(font, W * (hi - 0.16), y + 0.23 * ps, owned > 0 ? "UPGRADE" : "BUY", 1.2 * g.s * u,
                  1.2 * g.s * u, 0.1, label, 1, HAlign::centre, VAlign::middle);
}
