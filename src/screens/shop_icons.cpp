// The animated icons of the meme page's rows, one small drawing per meme. Frame numbers are
// truncated and wrap over the sprite's frames; a part of a frame starts at its top-left corner.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/game.h"
#include "economy/meme_table.h"
#include "frenzy/oZOQ.h"
#include "screens/layout.h"
#include "screens/meme_page.h"
#include "screens/shop_frame.h"

namespace {

// Where a row's icon is drawn and with what clocks.
struct IconPlace {
    double A;    // x of the icon column on screen, moving with the page's slide
    double Yb;   // the row's bottom edge
    double M;    // the row's vertical middle
    double s;    // the layout scale
    double n;    // the page's animation clock
    double hue;  // the frenzy colour clock
    double W;    // the screen width
    double hi;   // how far the page has slid in, 1 when fully shown: (hi - 1) * W is its left edge
    double el;   // the row's height on screen by the list scale
};

void wow_icon(Game& g, const IconPlace& P) {
    const Sprite& spr = g.assets.sprite("sWow");
    // An 86-frame loop: the picture grows for 25 frames, then plays frames 0 to 60. The top edge
    // rises with l while the lower edge stays just under the row's bottom, so it seems to climb
    // from behind it; the frame's black gap hides the excess. The negative x scale mirrors it, so
    // it extends left from its anchor.
    const double c = std::fmod(P.n, 86), l = std::clamp(c, 0.0, 25.0) / 25;
    if (l <= 0.125) return;
    const double frame = std::floor(std::clamp(c - 25, 0.0, 60.0));
    g.pf.gfx.draw_sprite_part(spr, frame, 0, 0, 180, l * spr.h, (P.hi - 1) * P.W + 550 * P.s,
                              P.Yb - (l - 0.01) * spr.h * 3.6 * P.s, -3 * P.s, 3.6 * P.s);
}

void rifle_icon(Game& g, const IconPlace& P) {
    const Sprite& spr = g.assets.sprite("sRifle");
    // The pose depends on the distance e from clock 48, so the second half mirrors the first. Full
    // height holds for e up to 12, clocks 36 to 60, and is gone at 48. At clock 24, e is 24 and l
    // is two thirds of the height.
    const double c = std::fmod(P.n, 110), e = std::abs(c - 48);
    const double l = (1 - std::clamp(e - 12, 0.0, 36.0) / 36) * spr.h;
    // Short slices are left out, so the rifle appears and vanishes at a height of 120 source
    // pixels.
    if (l <= 120) return;
    const double frame = std::floor(std::clamp(12 - e, 0.0, 11.0));
    g.pf.gfx.draw_sprite_part(spr, frame, 0, 0, std::min(500, spr.w), l, (P.hi - 1) * P.W - 200 * P.s,
                              P.Yb - (l - 6) * 1.5 * P.s, 1.5 * P.s, 1.5 * P.s);
}

void guns_icon(Game& g, const IconPlace& P) {
    const Sprite& spr = g.assets.sprite("sGuns");
    const double c = std::floor(std::fmod(P.n, 120));
    if (c >= 89) return;
    // Clocks 0 to 44 play frames 0 to 44, 45 to 81 repeat frames 8 to 44, and 82 to 88 run back
    // from 7 to 1. The icon then rests until 120.
    const double frame = c <= 44 ? c : c <= 81 ? c - 37 : 89 - c;
    // The sprite is turned by 270 degrees, so its width has to fit the row's height.
    const double q = P.el / spr.w;
    g.pf.gfx.draw_sprite(spr, frame, (P.hi - 1) * P.W, P.Yb - 120 * q, q, q, 270);
}

void cats_icon(Game& g, const IconPlace& P) {
    const Sprite& spr = g.assets.sprite("sPsyCats");
    const double k = 0.8 * P.s * (2 + std::sin(P.n / 2 + 3) / 7);
    const Colour tint =
        make_colour_hsv(-P.hue, 255 * (std::sin(P.hue / 10) + 1) / 2, 255 * (std::sin(P.hue / 11) + 1) / 2);
    // The tinted frame goes first, as a backing for the plain one at the same place and scale.
    g.pf.gfx.draw_sprite(spr, 1, P.A, P.M + 30 * P.s, k, k, 0, tint);
    g.pf.gfx.draw_sprite(spr, 0, P.A, P.M + 30 * P.s, k, k);
}

// One sprite frame at a point, at a scale and rotation.
void plain(Game& g, const char* name, double frame, double x, double y, double k, double rot = 0) {
    g.pf.gfx.draw_sprite(g.assets.sprite(name), frame, x, y, k, k, rot);
}

// The icon of each meme, in the meme table's order.
struct IconRow {
    std::string_view meme;  // the meme's title, as in the meme table
    void (*draw)(Game&, const IconPlace&);
};

// clang-format off
constexpr std::array<IconRow, kMemes> kIcons{{
    {"BEARDIE", [](Game& g, const IconPlace& P) {
         g.pf.gfx.draw_sprite_part(g.assets.sprite("sBeard"), std::floor(P.n), 0, 0, 145, 120, P.A - 210 * P.s,
                                   P.Yb - 360 * P.s, 3 * P.s, 3 * P.s);
     }},
    {"WOW", wow_icon},
    {"IT'S TRIPPLE", rifle_icon},
    {"GUNSGUNSGUNS", guns_icon},
    {"RITO", [](Game& g, const IconPlace& P) {
         plain(g, "sDoritos", 0, P.A, P.M, 1.4 * P.s, 10 * std::sin(P.n / 2));
     }},
    {"LSD CATS", cats_icon},
    {"FOUNTAIN PEW", [](Game& g, const IconPlace& P) {
         plain(g, "sMTNbottle", 0, P.A, P.M, P.s * (1 + std::sin(P.n / 2 + 3) / 15), 10 * std::sin(P.n / 4 + 3));
     }},
    {"YOLO", [](Game& g, const IconPlace& P) {
         plain(g, "sCap", 0, P.A, P.M, 1.5 * P.s * (1.4 + std::sin(P.n / 2) / 10), 10 * std::sin(P.n / 4));
     }},
    {"DOGE", [](Game& g, const IconPlace& P) {
         plain(g, "sDogeFace", 0, P.A, P.M, P.s * (2 + std::sin(P.n / 2) / 10), 10 * std::sin(2 + P.n / 4.2));
     }},
    {"420 BLAZE IT", [](Game& g, const IconPlace& P) {
         plain(g, "sFronzoWeed", std::floor(P.n / 2), P.A, P.Yb, 2.5 * P.s);
     }},
    {"ASSAULT FLAPPY", [](Game& g, const IconPlace& P) {
         const double f = std::abs(std::fmod(std::floor(P.n / 2), 34.0) - 17);
         plain(g, "sBrakkan", f, (P.hi - 0.8) * P.W, P.Yb, 1.8 * P.s);
     }},
    {"SWAG", [](Game& g, const IconPlace& P) {
         plain(g, "sSwag", 0, P.A, P.M, P.s * (2.5 + std::sin(P.n / 2) / 5), 10 * std::sin(2 + P.n / 4.1));
     }},
    {"KRANDO", [](Game& g, const IconPlace& P) {
         plain(g, "sKrando", 0, P.A, P.M, P.s * (1 + std::sin(P.n / 2 + 3) / 15), 10 * std::sin(P.n / 4 + 3));
     }},
    {"CONFIRM RIZADOZEZA", [](Game& g, const IconPlace& P) {
         plain(g, "sConfirmed", 0, P.A, P.M, P.s * (2.5 + std::sin(P.n / 2) / 5));
     }},
    {"ANONYMOUS", [](Game& g, const IconPlace& P) {
         plain(g, "sAnon", 0, P.A, P.Yb - 0.45 * P.el, P.s * (1.2 + std::sin(P.n / 2) / 20));
     }},
}};
// clang-format on
static_assert(memes_follow(kIcons), "one icon per meme, in the meme table's order");

}  // namespace

void MemesPage::icon(Game& g, const ShopFrame& shop, int i, double slide, double bottom) const {
    const ShopMetrics m = shop_metrics(g, 0);
    const double n = shop.n;
    const double s = g.s, el = m.elem * m.sl;
    const IconPlace P{(slide - 5.0 / 6) * g.w,
                      bottom,
                      bottom - el / 2,
                      s,
                      n,
                      g.room().one<oZOQ>().hue,
                      static_cast<double>(g.w),
                      slide,
                      el};
    if (i >= 0 && i < kMemes) kIcons[static_cast<std::size_t>(i)].draw(g, P);
}
