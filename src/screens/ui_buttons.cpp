// The main screen's button row: five interlocking triangular buttons and the sound and haptic
// toggles above them, sized from the icon art and the character's on-screen size, and the press
// that hits one of them or, hitting none, starts frenzy mode.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/oCharacter.h"
#include "core/game.h"
#include "core/metrics.h"
#include "economy/analytics.h"
#include "economy/save.h"
#include "frenzy/frenzy_tap.h"
#include "frenzy/oCross.h"
#include "frenzy/oZOQ.h"
#include "screens/layout.h"
#include "screens/oUI.h"
#include "share/take_shot.h"

namespace {

// One button of the row: two frames of sIcon drawn at the same point, the art in white and the
// tint frame in a moving colour over it. hue_offset is added to the shared hue, so the buttons
// keep their distance in colour as it changes.
struct Icon {
    int art, tint;
    double hue_offset;
    double x, y;
};

// Meme shop, skins shop, leaderboards, info, share: the drawing order of the row.
std::array<Icon, 5> main_icons(const Game& g, const UiLayout& L) {
    // Neighbours are half an icon apart: with wk at 100 the centres lie at -100, -50, 0, 50 and
    // 100 from the middle. ui_taps and the glint pick buttons by index, so a change of order here
    // must be made there too.
    const double W2 = g.w / 2.0, wk = L.wI * L.k;
    return {{{0, 9, 70, W2 - wk / 2, L.row_y},
             {1, 10, 175, W2 + wk / 2, L.row_y},
             {3, 12, 0, W2 - wk, L.row_y},
             {2, 11, 140, W2, L.row_y},
             {4, 13, 105, W2 + wk, L.row_y}}};
}

// Drawing and hit testing both ask this, so a toggle that is not drawn cannot be pressed.
bool single_toggle(const Game& g) {
    return g.pf.services.app.os() == OsKind::ios;
}

void play_rifle(Game& g) {
    const SoundHandle h = g.pf.audio.play(g.assets.sound("sndRifleShoot"), false);
    g.pf.audio.set_pitch(h, g.rng.random_range(0.8, 1.2));
}

}  // namespace

// draw_ui and ui_taps both take their positions from here, which keeps the press areas on the art.
// Without a character c stays 0, and the buttons may use the lower half of the screen.
UiLayout ui_layout(Game& g) {
    UiLayout L;
    const Sprite& icon = g.assets.sprite("sIcon");
    L.wI = icon.w;
    L.hI = icon.h;
    double c = 0;
    if (const oCharacter* ch = g.room().first<oCharacter>())
        c = g.assets.sprite("sEyeball").h * 2 / std::numbers::pi * ch->scale / g.assets.sprite("sEyeHDRI").w * 256.0 /
            350.0;
    // Five icons half a width apart span three widths, and the row with the toggles above takes
    // two heights; the tighter limit wins. With a width of 720 and wI of 240 the first is 1; with
    // 512 left in height and hI of 300 the second is 0.85, so k is 0.85.
    L.k = std::min(g.w / (3 * L.wI), (g.h / 2.0 - 256 * c) / (2 * L.hI));
    L.row_y = g.h - 67 * L.k;
    // The centre for triangles pointing down. With l at 110 * k, an upright one at row_y covers 12
    // to 177 * k above the bottom edge and an inverted one here 13 to 178 * k, so both fill the
    // same band.
    L.upper_y = g.h - 123 * L.k;
    L.toggle_y = g.h - (67 + L.hI) * L.k;
    L.l = 110 * L.k;
    return L;
}

// (x, y) is the triangle's centre and l the distance to each corner; dir 1 points up the screen,
// -1 down. With l at 110 and dir 1 the corners are about 95 to either side and 55 below, and 110
// above.
bool point_in_triangle(double px, double py, double x, double y, double l, int dir) {
    const double hx = l * std::cos(210 * std::numbers::pi / 180);
    const Point2 a{x + hx, y + dir * 0.5 * l}, b{x - hx, y + dir * 0.5 * l}, c{x, y - dir * l};
    auto side = [&](Point2 p, Point2 q) { return (q.x - p.x) * (py - p.y) - (q.y - p.y) * (px - p.x); };
    const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    // The point is inside when the three side products do not differ in sign. This works for
    // either winding, which dir reverses, and a point exactly on an edge counts as inside.
    const bool neg = s1 < 0 || s2 < 0 || s3<0, pos = s1> 0 || s2 > 0 || s3 > 0;
    return !(neg && pos);
}

// Tests only where pointer 0 is, not whether it is pressed; ui_taps checks that first.
int point_in_button(const Game& g, double x, double y, double l, int dir) {
    const Pointer& p = g.pf.input.pointer[0];
    return point_in_triangle(p.x, p.y, x, y, l, dir) ? 1 : 0;
}

void oUI::draw_ui(Game& g) {
    Renderer& gfx = g.pf.gfx;
    const Sprite& spr = g.assets.sprite("sIcon");
    const oZOQ& z = g.room().one<oZOQ>();
    const UiLayout L = ui_layout(g);
    const double a = z.bandw, k = L.k;
    auto tint = [&](double offset) { return make_colour_hsv(2 * z.hue + offset, 5 * z.hue, 255); };
    const auto icons = main_icons(g, L);
    for (const Icon& i : icons) gfx.draw_sprite(spr, i.art, i.x, i.y, k, k, 0, c_white, a);
    // Zero until the sine passes 0.875, then a rise to 1 at its peak: 0.9 gives 0.2. The share
    // button therefore flashes for about a sixth of the cycle.
    const double glint = std::clamp(8 * std::sin(z.hue / 128) - 7, 0.0, 1.0);
    gfx.draw_sprite(spr, 18, icons[4].x, icons[4].y, k, k, 0, c_white, a * glint);
    // A second pass, so the tints also lie over the glint.
    for (const Icon& i : icons) gfx.draw_sprite(spr, i.tint, i.x, i.y, k, k, 0, tint(i.hue_offset), a);

    // Each toggle wobbles within a tenth of its size. At 0 it rests at size k; a press sets its
    // phase to 0.01.
    const double W2 = g.w / 2.0, ks = k * (1 - std::sin(si1) / 10), kh = k * (1 - std::sin(si2) / 10);
    if (single_toggle(g)) {
        // The flag is 0 or 1 and picks between two neighbouring frames, here 5 or 6 for the art
        // and 14 or 15 for its tint.
        gfx.draw_sprite(spr, 5 + g.sound, W2, L.toggle_y, ks, ks, 0, c_white, a);
        gfx.draw_sprite(spr, 14 + g.sound, W2, L.toggle_y, ks, ks, 0, tint(210), a);
    } else {
        const double xs = W2 - L.wI * k, xh = W2 + L.wI * k;
        gfx.draw_sprite(spr, 5 + g.sound, xs, L.toggle_y, ks, ks, 0, c_white, a);
        gfx.draw_sprite(spr, 7 + g.haptic, xh, L.toggle_y, kh, kh, 0, c_white, a);
        gfx.draw_sprite(spr, 14 + g.sound, xs, L.toggle_y, ks, ks, 0, tint(210), a);
        gfx.draw_sprite(spr, 16 + g.haptic, xh, L.toggle_y, kh, kh, 0, tint(35), a);
    }
    // NOTE: while any page shows, opens or closes, the row is only drawn: presses do nothing here.
    if (!idle()) return;
    ui_taps(g);
}

void oUI::ui_taps(Game& g) {
    const Pointer& p0 = g.pf.input.pointer[0];
    if (!p0.pressed) return;
    // NOTE: the first press on the game screen, a tap or a button, makes the rest of the art likely
    // (the frenzy's memes, the pages and their skins): it loads in the background from now on.
    g.pf.gfx.prefetch_pages();
    const UiLayout L = ui_layout(g);
    const auto icons = main_icons(g, L);
    auto& sv = g.pf.services;
    auto hit = [&](const Icon& i, int dir) { return point_in_button(g, i.x, i.y, L.l, dir) == 1; };
    // The tests below are independent, not a chain; each hit sets this, and the frenzy starts only
    // if it is still false at the end.
    bool used = false;
    if (hit(icons[0], 1)) {
        play_rifle(g), store = 1, story = 0, used = true;
        send_screen(g, Screen::memes_shop);
    }
    if (hit(icons[1], 1)) {
        play_rifle(g), store = 2, story = 0, used = true;
        send_screen(g, Screen::skins_shop);
    }
    // The three inverted buttons are drawn at row_y like the others but tested around upper_y, the
    // centre of their own triangle.
    if (point_in_button(g, icons[3].x, L.upper_y, L.l, -1)) {
        play_rifle(g), used = true;
        send_screen(g, Screen::info_page);
        infop = 1;
    }
    if (point_in_button(g, icons[2].x, L.upper_y, L.l, -1)) {
        if (!sv.leaderboard.signed_in()) sv.leaderboard.sign_in();
        sv.leaderboard.show();
        used = true;
    }
    if (point_in_button(g, icons[4].x, L.upper_y, L.l, -1)) {
        sharep = 1;
        share_page.shareflash = 1, used = true;
        take_shot(g);
        g.pf.audio.play(g.assets.sound("sndPhotoShot"), false);
        send_screen(g, Screen::share_page);
    }
    const double W2 = g.w / 2.0;
    // Must match the positions in draw_ui: the middle when sound is the only toggle, otherwise a
    // full icon width to the left.
    const double xs = single_toggle(g) ? W2 : W2 - L.wI * L.k;
    if (point_in_button(g, xs, L.toggle_y, L.l, 1)) {
        g.sound = 1 - g.sound;
        // The flag itself is the gain: 0 mutes and 1 is full volume. The save keeps the choice for
        // later runs.
        g.pf.audio.set_master_gain(g.sound);
        si1 = 0.01, used = true;
        save(g);
    }
    if (!single_toggle(g) && point_in_button(g, W2 + L.wI * L.k, L.toggle_y, L.l, 1)) {
        g.haptic = 1 - g.haptic;
        si2 = 0.01, used = true;
        save(g);
    }
    // Given for each press that gets here, whether or not it hit a button.
    make_tap_cross(g, p0.x, p0.y);
    if (!used) frenzy_tap(g, kStartTap, p0.x, p0.y);
}
