// oUI: page easing and the music duck, the Back key, the toggle animations, frenzy taps and the
// score counter, in the order the main screen's update and overlay draw run them; the pages live in
// their own files.
#include "screens/oUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/oSound.h"
#include "core/flash_safe.h"
#include "core/formats.h"
#include "core/game.h"
#include "core/metrics.h"
#include "economy/analytics.h"
#include "economy/skins.h"
#include "frenzy/frenzy_tap.h"
#include "frenzy/oZOQ.h"
#include "screens/info_page.h"
#include "services/oShadow.h"
#include "share/share.h"

// Eases the pages, applies input and draws the main screen's overlay. Pages follow wishes: opening
// or closing one changes store, infop or sharep, and t, info or share catches up over later
// frames, so a closing page is drawn until its value is back at 0. In overlay, shop.motion moves
// the slide before back_key may reset it, and the pages come after the counter so that they cover
// it.
double ease_page(double value, int wish, double t) {
    value += (wish - value) / 5 * t;
    // Gives the exact 0 and 1 that other code tests for. From 0 with t = 1 the value runs 0.2,
    // 0.36 and so on, and snaps to 1 on the 21st step.
    if (value > 0.99 && wish == 1) value = 1;
    if (value < 0.01 && wish == 0) value = 0;
    return std::clamp(value, 0.0, 1.0);
}

void music_duck(Game& g) {
    Scene& sc = g.room();
    const oUI& ui = sc.one<oUI>();
    const bool page = ui.t > 0 || ui.share > 0 || ui.info > 0;
    g.pf.audio.group_set_gain(sc.one<oSound>().normal, page ? 0.3 : 1);
}

void oUI::create(Game& g) {
    skins_page.make_previews(g);
}

void oUI::update(Game& g) {
    music_duck(g);
    info = ease_page(info, infop, g.t);
    share = ease_page(share, sharep, g.t);
    fst -= g.t;
    if (fst < 0) {
        fsp = g.rng.random_range(1, 1.2);
        fst = 5;
    }
    fs = std::clamp(fs + (fsp - fs) / 5 * g.t, 1.0, 1.2);
}

void oUI::overlay(Game& g) {
    shop.motion(g, *this);
    back_key(g);
    toggle_anims(g);
    frenzy_taps(g);
    passive_income(g, lps);
    if (g.room().one<oShadow>().wait == 0) {
        if (g.room().one<oZOQ>().ZOQ == 0) draw_ui(g);
        draw_counter(g);
    }
    if (t > 0) shop.draw(g, *this);
    if (share > 0) draw_share(g, *this);
    share_page_after(g, *this);
    if (info > 0) draw_info(g, *this);
}

void oUI::back_key(Game& g) {
    if (!g.pf.input.pressed(Key::Backspace)) return;
    // Taken only while the shop is wanted, so a second Back press during the slide out does not
    // restart it.
    if (store != 0) t = closing_start(g);
    store = 0;
    infop = 0;
    sharep = 0;
    send_screen(g, Screen::main_screen);
}

void oUI::toggle_anims(Game& g) {
    for (double* si : {&si1, &si2}) {
        if (*si <= 0) continue;
        *si += g.t / 5;
        // A started value climbs 0.2 per frame step and returns to rest at 0 after about 16 steps.
        if (*si > std::numbers::pi) *si = 0;
    }
}

void oUI::frenzy_taps(Game& g) {
    oZOQ& z = g.room().one<oZOQ>();
    if (z.ZOQ != 1) return;
    for (const Pointer& p : g.pf.input.pointer)
        if (p.pressed) frenzy_tap(g, kFingerTap, p.x, p.y);
}

void oUI::draw_counter(Game& g) {
    Renderer& gfx = g.pf.gfx;
    const oZOQ& z = g.room().one<oZOQ>();
    const Font& font = *g.ZOQsharefont;
    const DottedNumber label = intdots(g.flash_safe ? counter.step(g.rizadozeza, g.t) : g.rizadozeza);
    const double width = gfx.text_width(font, label);
    // Fits long scores into 80 % of the width: 400 units on a 1000-wide screen give at most 2.
    const double l = width > 0 ? std::min(3 * g.s, 0.8 * g.w / width) : 3 * g.s;
    double x = g.w / 2.0, y = g.h / 10.0;
    Colour tint = c_white;
    if (z.ZOQ) {
        // The shake follows the base-1.5 logarithm of mult: before motion_pace it is 0 at 1 and 6
        // * g.s at 2.25.
        const double j = 3 * g.s * std::log(std::max(z.mult, 1.0)) / std::log(1.5) * motion_pace(g.flash_safe);
        x += g.rng.random_range(-j, j);
        y += g.rng.random_range(-j, j);
        tint = make_colour_hsv(15 * z.nn * colour_pace(g.flash_safe), 150, 255);
    }
    const TxtHue& th = skin_row(g.skin).txthue;
    const float shift[3] = {
        static_cast<float>(th.hue),
        static_cast<float>(-1 + (th.sat + 1) * z.bandw),
        static_cast<float>((z.ZOQ ? 0.0 : th.bright) * z.bandw),
    };
    gfx.set_shader(gfx.shader("shader_hueshift"));
    gfx.set_uniform("shift", std::span<const float>(shift, 3));
    gfx.draw_text(font, x, y, label, l, l, 0.1, tint, 1, HAlign::centre, VAlign::middle);
    // Without this reset the pages drawn next would still go through the hue shader.
    gfx.set_shader(-1);
}
