// oZOQ: begin-update and update in their required orders, the clear colour rules, the world draw
// (counters, then the code screen or the background and the ray burst), the post pass
// (overlay-begin) and its end with the black cover (overlay-end).
#include "frenzy/oZOQ.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/flash_safe.h"
#include "core/game.h"
#include "core/metrics.h"
#include "economy/analytics.h"
#include "economy/save.h"
#include "economy/skin_table.h"
#include "effects/oKrando.h"
#include "frenzy/backgrounds.h"
#include "frenzy/calm_colours.h"
#include "frenzy/oCamera.h"
#include "frenzy/oUpdates.h"
#include "frenzy/spawns.h"
#include "screens/oUI.h"
#include "services/oGhostPlayer.h"
#include "services/oShadow.h"

namespace {
// NOTE: the clock counts whole microseconds, so at 30 frames per second a frame step is 1.99998
// rather than 2; without this slack frenzy mode would outlast its 120 steps by one frame.
constexpr double kTimerSlack = 0.01;
}  // namespace

void oZOQ::create(Game& g) {
    depth = kZOQDepth;
    g.t = 1;
    g.room().make<oGhostPlayer>(0, 0);
}

void oZOQ::begin_update(Game& g) {
    g.t = dt(g);
    g.totaltime += g.t / 60;
    if (ZOQ) {
        bandw = std::min(1.0, timer / 80);
    } else {
        bandw += g.t / 30;
        if (bandw > 0.99) bandw = 1;
    }
    anadir = g.rng.random(360);
    anaglyph =
        mult > 50 ? std::sin(std::numbers::pi * std::min(mult, 100.0) / 200) / 25 * g.rng.random_range(-1, 1) : 0;
    ashad = mult > 50 || bandw < 1 ? 1 : 0;
    g.pf.gfx.set_auto_present(ashad == 0);
}

// Back may end the app only when nothing at all is open or pending.
bool oZOQ::idle_for_back(Game& g) {
    const oUI& ui = g.room().one<oUI>();
    return ui.store == 0 && ui.info == 0 && ui.share == 0 && g.room().one<oShadow>().wait == 0;
}

void oZOQ::update(Game& g) {
    if (ZOQ) frenzy_spawns(g, *this);
    if (!ZOQ && idle_for_back(g)) {
        if (g.pf.input.pressed(Key::Backspace)) {
            save(g);
            g.pf.services.app.end();
        }
        g.pf.services.haptics.stop_all();
    }
    if (const oUpdates* u = g.room().first<oUpdates>(); u && u->spawns) u->spawns(g);
    hue += 4 * g.t * shown_madness(g.flash_safe, g.room().one<oCamera>().madness);
    timer -= g.t;
    if (timer <= kTimerSlack) {
        if (ZOQ) send_screen(g, Screen::main_screen);
        ZOQ = 0;
    }
    set_clear_colour(g);
    mult = g.room().one<oUpdates>().product();
    if (black > 0) black -= g.t / 30;
}

void oZOQ::set_clear_colour(Game& g) {
    Scene& sc = g.room();
    if (!ZOQ) {
        sc.clear_colour = skin_row(g.skin).clear;
        return;
    }
    const bool swag = sc.count_kind(Kind::oYOLO) > 0;
    Colour c = swag ? kSwagColours[static_cast<std::size_t>(g.rng.irandom(2))] : make_colour_hsv(hue, 255, 255);
    if (g.flash_safe) {
        if (swag)
            c = swag_clear.step(c, g.t);
        else
            swag_clear.reset(c);
    }
    if (const oKrando* k = sc.first<oKrando>())
        c = merge_colour(c, c_white, std::cos(std::numbers::pi * std::max(k->t - 2, -0.5)));
    sc.clear_colour = c;
}

void oZOQ::draw(Game& g) {
    const double madness = shown_madness(g.flash_safe, g.room().one<oCamera>().madness);
    n += g.t * madness / 2;
    nn += g.t / 2;
    stn += g.t * madness * madness / 2;
    if (g.room().count_kind(Kind::oAnon) > 0) {
        draw_code_screen(g, *this);
        return;
    }
    set_background_tints(g, *this);
    draw_skin_background(g, *this);
    if (ray_burst_step(membgt, membgpt, mult, g.t))
        draw_mem(g, g.w, g.h, 40, c_white, 0.6, hue / 8 + g.pf.gfx.view().angle);
}

void oZOQ::overlay_begin(Game& g) {
    if (ashad != 1) return;
    Renderer& gfx = g.pf.gfx;
    const double rad = anadir * std::numbers::pi / 180;
    gfx.set_shader(gfx.shader(kPostfx));
    gfx.set_uniform("sat", static_cast<float>(bandw));
    double xs = anaglyph * std::cos(rad), ys = -anaglyph * std::sin(rad);
    if (g.flash_safe) {
        const double calm = motion_pace(true);
        xs = split_x.step(xs * calm, g.t), ys = split_y.step(ys * calm, g.t);
    }
    gfx.set_uniform("xs", static_cast<float>(xs));
    gfx.set_uniform("ys", static_cast<float>(ys));
    gfx.set_alpha_blend(false);
    gfx.draw_world_frame(0, 0);
    gfx.set_alpha_blend(true);
}

void oZOQ::overlay_end(Game& g) {
    Renderer& gfx = g.pf.gfx;
    gfx.set_shader(-1);
    if (black > 0) gfx.draw_rectangle(0, 0, g.w, g.h, c_black, std::min(black, 1.0));
}
