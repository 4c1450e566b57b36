// The share page: the darkened screen, the picture in the polaroid's window growing from 70 % as
// the page opens, the flash over it, and the three buttons. The buttons answer whenever the page
// is drawn, fading in or out included; a press elsewhere on the page does nothing.
#include <algorithm>
#include <array>

#include "core/game.h"
#include "economy/analytics.h"
#include "frenzy/oCross.h"
#include "frenzy/oZOQ.h"
#include "screens/oUI.h"
#include "share/share.h"
#include "share/take_shot.h"

namespace {

constexpr Colour kIconGrey = 0xB3AB95;

// The polaroid's scale: 80 % of the screen width when fully shown.
double page_scale(Game& g, double share) {
    return 0.8 * g.w / g.assets.sprite("sPolaroid").w * (0.7 + 0.3 * share);
}

void play_photo(Game& g) {
    g.pf.audio.play(g.assets.sound("sndPhotoShot"), false);
}

// Pointer 0 pressed this frame inside button i's 70 x 70 square (page scale sp).
bool button_pressed(Game& g, int i, double sp) {
    const Pointer& p = g.pf.input.pointer[0];
    const double W2 = g.w / 2.0, H2 = g.h / 2.0;
    return p.pressed && p.x > W2 + (110 * i - 35) * sp && p.x < W2 + (110 * i + 35) * sp && p.y > H2 + 125 * sp &&
           p.y < H2 + 195 * sp;
}

void draw_buttons(Game& g, const oUI& ui, double sp) {
    Renderer& gfx = g.pf.gfx;
    const Sprite& spr = g.assets.sprite("sShareButtons");
    const double a = ui.share, b = ui.share_page.shrbr, y = g.h / 2.0 + 160 * sp;
    const Colour share_icon = make_colour_hsv(2 * g.room().one<oZOQ>().hue, 255, 255);
    const struct {
        Colour backing, icon;
        double icon_scale;
    } looks[3] = {
        {c_white, kIconGrey, sp / 2},
        {merge_colour(c_white, c_black, b), merge_colour(kIconGrey, c_white, b), sp / 2 * (1 - 0.2 * b)},
        {c_white, share_icon, sp / 2},
    };
    for (int i = -1; i <= 1; ++i) {
        const auto& l = looks[i + 1];
        const double x = g.w / 2.0 + 110 * i * sp;
        gfx.draw_sprite(spr, 0, x, y, sp / 2, sp / 2, 0, l.backing, a);
        gfx.draw_sprite(spr, i + 2, x, y, l.icon_scale, l.icon_scale, 0, l.icon, a);
    }
}

void page_taps(Game& g, oUI& ui, double sp) {
    const Pointer& p = g.pf.input.pointer[0];
    if (button_pressed(g, -1, sp)) {
        ui.sharep = 0;
        send_screen(g, Screen::main_screen);
        make_tap_cross(g, p.x, p.y);
    }
    if (button_pressed(g, 0, sp)) {
        take_shot(g);
        play_photo(g);
        ui.share_page.shrbr = 1;
        ui.share_page.shareflash = 1;
    }
    if (button_pressed(g, 1, sp)) {
        make_tap_cross(g, p.x, p.y);
        share_my_swagity(g, ui);
    }
}

}  // namespace

void draw_share(Game& g, oUI& ui) {
    Renderer& gfx = g.pf.gfx;
    const double a = ui.share, sp = page_scale(g, a), W2 = g.w / 2.0, H2 = g.h / 2.0;
    const double x1 = W2 - 157 * sp, y1 = H2 - 200 * sp, x2 = W2 + 157 * sp, y2 = H2 + 114 * sp;
    gfx.draw_rectangle(0, 0, g.w, g.h, c_black, 0.7 * a);
    gfx.draw_rectangle(x1, y1, x2, y2, c_black, a);
    SharePage& page = ui.share_page;
    if (gfx.surface_exists(page.surf)) {
        const double k = sp * 310 / kShotSize;
        gfx.draw_surface(page.surf, x1, y1, k, k, 0, c_white, a);
    } else {
        // NOTE: the platform dropped the picture (or it was never made): a new one shows next frame.
        // The shutter only sounds for a picture that was made, not every frame while none can be.
        take_shot(g);
        if (gfx.surface_exists(page.surf)) play_photo(g);
    }
    if (page.shareflash > 0) gfx.draw_rectangle(x1, y1, x2, y2, c_white, std::min(page.shareflash, 1.0));
    gfx.draw_sprite(g.assets.sprite("sPolaroid"), 0, W2, H2, sp, sp, 0, c_white, a);
    draw_buttons(g, ui, sp);
    page_taps(g, ui, sp);
}

void share_page_after(Game& g, oUI& ui) {
    SharePage& page = ui.share_page;
    page.shareflash -= g.t / 30;
    page.shrbr = std::max(0.0, page.shrbr - g.t / 30);
    Renderer& gfx = g.pf.gfx;
    if (ui.share == 0 && ui.sharep == 0 && gfx.surface_exists(page.surf)) {
        gfx.surface_free(page.surf);
        page.surf = -1;
    }
}
