// The meme page: each row's price, rate line, title, description and BUY/UPGRADE label, the press
// on a row's buy zone (purchase or refusal); the icons are in shop_icons.cpp.
#include "screens/meme_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/formats.h"
#include "core/game.h"
#include "economy/catalogue.h"
#include "screens/layout.h"
#include "screens/purchase.h"
#include "screens/shop_frame.h"
#include "screens/shop_rows.h"

namespace {

constexpr Colour kGreen = 0x37FF00, kRed = 0xB5332F;

// The rate line, right-aligned at x_end, drawn right to left in three pieces.
void draw_rate(Game& g, int i, double x_end, double y) {
    Renderer& gfx = g.pf.gfx;
    const Font& font = *g.ZOQfont;
    const RateParts r = rate_parts(i, g.meme[static_cast<std::size_t>(i)]);
    const std::string pieces[3] = {")/MIN", "+" + zoqformat(r.d), zoqformat(r.r) + "("};
    const Colour colours[3] = {c_white, kGreen, c_white};
    const double size = g.s / (std::max(450.0, gfx.text_width(font, pieces[2] + pieces[1] + pieces[0])) / 450);
    double x = x_end;
    for (int k = 0; k < 3; ++k) {
        gfx.draw_text(font, x, y, pieces[k], size, size, 0.1, colours[k], 1, HAlign::right, VAlign::middle);
        x -= gfx.text_width(font, pieces[k]) * size;
    }
}

}  // namespace

void MemesPage::row(Game& g, const ShopFrame& shop, int i, double hi, double y, double header) {
    Renderer& gfx = g.pf.gfx;
    const ShopMetrics m = shop_metrics(g, 0);
    const double n = shop.n;
    const double W = g.w, ps = m.p * m.sd, u = 1 + std::sin(n / 2 + 2 * i) / 20;
    const Font& font = *g.ZOQfont;
    const double exact = formulacost(g, i);
    gfx.draw_text(font, W * (hi - 0.16), y + 0.47 * ps, cost2kmb(exact), 1.2 * g.s * u, 1.2 * g.s * u, 0.1, c_white, 1,
                  HAlign::centre, VAlign::middle);
    draw_rate(g, i, W * (hi - 0.03), y + 0.78 * ps);

    const Pointer& p0 = g.pf.input.pointer[0];
    if (zone_pressed(g, hi, header, y + 0.09 * ps, y + 0.65 * ps) && !buy_meme(g, i)) {
        play_quip(g);
        zone_feedback(g, p0);
    }

    const auto owned = g.meme[static_cast<std::size_t>(i)];
    const double price = kmbcost(formulacost(g, i));
    if (!(i == 14 && owned == 0)) {
        const std::string title = std::string(kMemeRows[static_cast<std::size_t>(i)].text) +
                                  (owned > 0 ? " X" + std::to_string(owned) : std::string());
        draw_row_title(g, n, i, hi, y, title);
        // The rate line (450 units at the scale at most, right-aligned) and its pill, with a margin.
        const RowCorner rate{W * (hi - 0.03) - 450 * g.s - 8, y + 0.78 * ps - font.line_height / 2 * g.s - 6};
        draw_row_desc(g, n, i, hi, y, kMemeRows[static_cast<std::size_t>(i)].desc, &rate);
    }
    const Colour label = static_cast<double>(g.rizadozeza) >= price ? kGreen : kRed;
    gfx.draw_text(font, W * (hi - 0.16), y + 0.23 * ps, owned > 0 ? "UPGRADE" : "BUY", 1.2 * g.s * u, 1.2 * g.s * u,
                  0.1, label, 1, HAlign::centre, VAlign::middle);
}
