// The info page: a psychedelic backdrop, flying captions, the glowing figure with its two bobbing
// props and the tagline, growing from 60 % as it opens; a press once fully open closes it, and a
// press in its lower part also opens the makers' social page.
#include "screens/info_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "economy/analytics.h"
#include "economy/save.h"
#include "fizzaro_settings.h"
#include "frenzy/oCross.h"
#include "frenzy/oZOQ.h"
#include "screens/oInfoText.h"
#include "screens/oUI.h"

namespace {

// Paints the info page back to front each frame and reads the press last, so the frame that takes
// a closing press still shows the page whole. draw_info turns oUI's info into the scale and
// opacities its layers share, and takes hue and clock from oZOQ. info_tap merely clears the wish
// infop; oUI's update then eases info down, and drawing goes on until it reaches 0.
Colour hsv(double h, double s, double v) {
    return make_colour_hsv(h, s, v);
}

// Sandwiches each prop between a white flare below and a tinted one above. The flares blend
// additively, so normal blending must return before the props and again at the end, or whatever is
// drawn next would be added as light.
void draw_props(Game& g, double S, double n, double info, double fs, double hue) {
    Renderer& gfx = g.pf.gfx;
    const Sprite& flare = g.assets.sprite("sFlare");
    const double W2 = g.w / 2.0, H2 = g.h / 2.0;
    // The divisors 10 and 11 let the props drift out of step; both stay 60 to 100 units of S above
    // the middle.
    const Point2 L{W2 - 172 * S, H2 - (80 + 20 * std::sin(n / 10)) * S};
    const Point2 R{W2 + 171 * S, H2 - (80 + 20 * std::sin(n / 11)) * S};
    gfx.set_blend(Blend::add);
    for (double gx : {W2 - 13 * S, W2 + 16 * S})
        gfx.draw_sprite(flare, 0, gx, H2 - 126 * S, S * fs, S * fs, 0, c_white, 0.7 * info);
    const double k1 = 1.5 * S * (0.8 + 0.2 * std::sin(n / 4));
    for (Point2 p : {L, R}) gfx.draw_sprite(flare, 1, p.x, p.y, k1, k1, n / 3, c_white, info);
    gfx.set_blend(Blend::normal);
    gfx.draw_sprite(g.assets.sprite("sMTNbottle"), 1, L.x, L.y, S / 4, S / 4, 10 * std::sin(-n / 30), c_white, info);
    gfx.draw_sprite(g.assets.sprite("sDoritos"), 1, R.x, R.y, S / 3, S / 3, 10 * std::sin(n / 35), c_white, info);
    gfx.set_blend(Blend::add);
    const double k2 = S * (0.8 + 0.2 * std::sin(-n / 4));
    gfx.draw_sprite(flare, 1, L.x, L.y, k2, k2, -n / 3, hsv(hue, 255, 255), info / 2);
    gfx.draw_sprite(flare, 1, R.x, R.y, k2, k2, -n / 3, hsv(128 - hue, 255, 255), info / 2);
    gfx.set_blend(Blend::normal);
}

// Comparing info with exactly 1 relies on ease_page snapping to that value.
void info_tap(Game& g, oUI& ui) {
    const Pointer& p0 = g.pf.input.pointer[0];
    // NOTE: presses do nothing while the page is still opening or closing.
    if (!p0.pressed || ui.info != 1) return;
    auto& sv = g.pf.services;
    if (p0.y > 0.65 * g.h) {
        // Saving before the link opens keeps the new count even if the player does not come back.
        // The press then goes on to close the page.
        g.insta = add_count(g.insta, 1);
        send_event(g, Event::insta, std::to_string(g.insta));
        save(g);
        make_tap_cross(g, p0.x, p0.y);
        sv.url.open(settings::social_link);
    }
    send_screen(g, Screen::main_screen);
    ui.infop = 0;
}

}  // namespace

void draw_info(Game& g, oUI& ui) {
    Renderer& gfx = g.pf.gfx;
    const double info = ui.info;
    const oZOQ& zq = g.room().one<oZOQ>();
    const double hue = zq.hue, nz = zq.n, W = g.w, H = g.h;
    // Half open, z is 0.8; fully open it is 1 and S breathes between 2.8 and 3 times g.s.
    const double z = 0.6 + 0.4 * info, S = g.s * (2.9 + 0.1 * std::sin(nz / 15)) * z;
    gfx.draw_rectangle(0, 0, W, H, hsv(hue, 255, 100), 0.9 * info);
    gfx.draw_sprite(g.assets.sprite("sPsyBack5"), 2, W / 2, H / 2, 2 * W / 398, 2 * H / 398, 0, hsv(-hue, 255, 255),
                    0.7 * info);
    if (g.rng.chance(15 / g.t)) g.room().make<oInfoText>(0, 0);
    draw_info_texts(g, g.w / 2.0, g.h / 2.0, z, z, S / 2, info);
    const Sprite& hero = g.assets.sprite("sSuperhuman");
    gfx.draw_sprite(hero, 1, W / 2, H / 2, 2 * S, 2 * S, 0, merge_colour(c_black, hsv(128 - hue, 255, 255), 0.2),
                    0.6 * info);
    gfx.draw_sprite(hero, 0, W / 2, H / 2, S, S, 0, merge_colour(hsv(hue, 255, 255), c_white, 0.9), info);
    gfx.draw_sprite(hero, 3, W / 2, H / 2, S, S, 0, hsv(hue, 100, 255), info);
    draw_props(g, S, nz, info, ui.fs, hue);
    const double T = 3 * g.s * z, kt = T * (0.8 + 0.05 * std::sin(nz / 4));
    gfx.draw_sprite(hero, 2, W / 2, 0.84 * H, kt, kt, 5 * std::sin(nz / 2),
                    merge_colour(hsv(128 - hue, 255, 255), c_white, 0.9), info);
    double r = 3 * std::sin(nz / 6);
    // Keeps the tilt away from zero: -0.05 becomes 0.1.
    if (std::abs(r) < 0.1) r = 0.1;
    const double ks = 0.4 * T * (0.8 + 0.05 * std::sin(nz / 3));
    gfx.draw_text(*g.ZOQfont, W / 2, 0.94 * H, "SUBSCRUB 2 STAY TUNED", ks, ks, r,
                  hsv(10 * nz, 180 + 75 * std::sin(nz / 2), 255), info, HAlign::centre, VAlign::middle);
    info_tap(g, ui);
}
