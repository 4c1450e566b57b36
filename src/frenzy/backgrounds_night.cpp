// The night skins' backgrounds: three scrolling star layers (skin 6) and the journal page with its
// ring of ten signs, a light stepping round it and a marker following (skin 7).
#include <cmath>
#include <numbers>

#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/backgrounds.h"
#include "frenzy/oCamera.h"
#include "frenzy/oZOQ.h"

namespace {

// The world point under the overlay point at on-screen angle `deg` and distance r from the
// screen centre.
Point2 on_ring(const Game& g, double deg, double r) {
    const double a = deg * std::numbers::pi / 180;
    // Minus on y because overlay y grows downward, so angles run anticlockwise: deg 90 lies r
    // above the screen centre.
    const double ox = g.w / 2.0 + r * std::cos(a), oy = g.h / 2.0 - r * std::sin(a);
    return {guixy2x(g, ox, oy), guixy2y(g, ox, oy)};
}

// i must be 0 to 2. With ZOQ set, the three layers' hues turn at different rates, so their colours
// keep drifting apart.
Colour star_colour(const oZOQ& z, int i) {
    if (!z.ZOQ) return z.starcolor[static_cast<std::size_t>(i)];
    const double hue[3] = {z.hue, 1.2 * z.hue + 85, 1.4 * z.hue - 170};
    return make_colour_hsv(hue[i], 255, 255);
}

}  // namespace

void draw_bg_stars(Game& g, oZOQ& z) {
    Renderer& gfx = g.pf.gfx;
    const Sprite& spr = g.assets.sprite("sStarsBack");
    const double W = g.w, H = g.h, q = W / spr.w, angle = gfx.view().angle;
    // One row more than the height needs, because the scroll shifts the rows by up to one W. At W
    // = 1080 and H = 1920 this gives 3.
    const int hr = static_cast<int>(std::ceil(H / W)) + 1;
    const double madness = g.room().one<oCamera>().madness;
    // In frenzy mode the stars fade as madness grows: 1 at madness 1, 0.5 at 10.
    const double alpha = z.ZOQ ? 1 - (madness - 1) / 18 : 1;
    for (int i = 0; i < 3; ++i) {
        gfx.set_blend(i == 0 ? Blend::normal : Blend::add);
        const Colour c = star_colour(z, i);
        for (int h = 0; h < hr; ++h) {
            // Offset from the screen centre: row 0 is centred between W/2 above the top edge and
            // W/2 below it. The layers repeat every 100, 130 and 160 of stn, so they slide over
            // one another.
            const double d = W * (h - 0.5 + frac((H + z.stn) / (100 + 30 * i))) - H / 2;
            const double x = guixy2x(g, W / 2, H / 2 + d), y = guixy2y(g, W / 2, H / 2 + d);
            gfx.draw_sprite(spr, 0, x, y, q, q, 90 * i - angle, c, alpha);
        }
    }
    gfx.set_blend(Blend::normal);
}

void draw_bg_bc(Game& g, oZOQ& z) {
    Renderer& gfx = g.pf.gfx;
    Assets& a = g.assets;
    // Outside frenzy mode this overwrites the frame's tints in z itself.
    if (!z.ZOQ) z.cc1 = 0xFFE13E, z.cc2 = c_white;
    const ViewCentre v = view_centre(g);
    // Ring position, 0 up to 10: one sign per 5 of n, a full round per 50.
    const double h = std::fmod(z.n / 5, 10);
    const Sprite& back = a.sprite("sPsyBack5");
    double u = g.h / double(back.w) + 0.01;
    gfx.set_alpha_blend(false);  // the burst is opaque and covers the screen
    gfx.draw_sprite(back, 0, v.x, v.y, u, u, -v.angle, z.cc1);
    gfx.set_alpha_blend(true);
    if (z.ZOQ) gfx.draw_sprite(back, 1, v.x, v.y, u, u, -v.angle, make_colour_hsv(z.hue + 192, 255, 255));
    gfx.set_blend(Blend::multiply);
    // Ten grey rays of 18 degrees, multiplied so they darken the burst. Adding v.angle cancels the
    // camera's turn, leaving only the slow spin from hue.
    draw_mem(g, v.x, v.y, 20, 0xAAAAAA, 0.1, -z.hue / 17 + v.angle);
    gfx.set_blend(Blend::normal);

    const Sprite& page = a.sprite("sBillCipherBack");
    // From here u fits the page to the screen's width; the ring's radius and signs use it too, so
    // they stay aligned with the page.
    u = g.w / double(page.w) + 0.01;
    gfx.draw_sprite(page, std::floor(z.n / 2), v.x, v.y, u, u, -v.angle, z.cc2);
    // The index falls as h rises, so the step runs clockwise. At h = 3.4, lit is 7, prev is 8 and
    // fade is 0.6.
    const int lit = (10 - static_cast<int>(std::floor(h))) % 10;
    const int prev = ((10 - static_cast<int>(std::floor(h - 1))) % 10 + 10) % 10;
    const double fade = 1 - frac(h);
    const Colour dim = z.ZOQ ? z.cc1 : c_black;
    const Sprite& signs = a.sprite("sBCsings");
    for (int i = 0; i < 10; ++i) {
        // k is the share of dim mixed in: the current sign takes dim fully and the one before
        // returns to cc2 as fade falls.
        const double k = std::min(1.0, (i == lit ? 1 : 0) + (i == prev ? fade : 0));
        const Point2 p = on_ring(g, 36 * i, 138 * u);
        gfx.draw_sprite(signs, i, p.x, p.y, u, u, -v.angle, merge_colour(z.cc2, dim, k));
    }
    const Sprite& marker = a.sprite("sBCL");
    const double steps[2] = {std::floor(h), std::floor(h - 1)};
    for (int m = 0; m < 2; ++m) {
        // Matches the signs' angles: h = 3.4 gives -108, the same place as sign 7 at 252. The
        // second marker fades out on the previous sign.
        const double deg = -36 * steps[m];
        const Point2 p = on_ring(g, deg, 138 * u);
        gfx.draw_sprite(marker, 0, p.x, p.y, u, u, deg - v.angle, z.cc2, m == 0 ? 1 : fade);
    }
}
