// oDemo: a grid of the baked sprites turning slowly, a caption, a circle and a bar drawn through a
// named shader program, and a frame counter in the overlay.
#include "core/demo.h"

#include <cmath>
#include <string>

#include "core/game.h"

// One fractional counter, n, drives every animation here: sprite image, tilt, circle radius, hues
// and the printed frame number. The frame step is added in begin_update, which runs before draw
// and overlay, so both phases of a frame see the same n.
void oDemo::begin_update(Game& g) {
    g.t = frame_step(g.pf.clock.measured_fps(), g.pf.clock.micros_since_last());
    n += g.t;
}

void oDemo::draw(Game& g) {
    Renderer& gfx = g.pf.gfx;
    gfx.set_view(View{0, 0, static_cast<double>(g.w), static_cast<double>(g.h), 0});
    gfx.draw_rectangle(0, 0, g.w, g.h, 0x1A1040);
    int i = 0;
    for (const auto& [name, spr] : g.assets.sprites()) {
        if (i >= 12) break;
        // Three columns by integer division: i = 4 lands in column 1, row 1, at 0.5 W and 0.32 H.
        const double cx = g.w * (0.2 + 0.3 * (i % 3)), cy = g.h * (0.15 + 0.17 * (i / 3));
        const double fit = 120.0 / std::max(spr.w, spr.h);
        // The position given is that of the sprite's origin, so the scaled origin is added and
        // half the scaled size taken off to centre the untilted image on its cell.
        gfx.draw_sprite(spr, n / 2, cx + spr.xorig * fit - spr.w * fit / 2, cy + spr.yorig * fit - spr.h * fit / 2, fit,
                        fit, std::sin(n / 40 + i) * 10);
        ++i;
    }
    gfx.set_shader(gfx.shader("sprite"));
    gfx.draw_circle(g.w / 2.0, g.h * 0.85, 60 + 10 * std::sin(n / 20), make_colour_hsv(n, 255, 255));
    gfx.set_shader(-1);
}

void oDemo::overlay(Game& g) {
    Renderer& gfx = g.pf.gfx;
    const Font& big = g.assets.font("ZOQfont");
    const double k = big.line_height > 0 ? 48.0 / big.line_height : 1;
    gfx.draw_text(big, g.w / 2.0, g.h * 0.05, "FIZZARO", k, k, 0.1, make_colour_hsv(n * 2, 200, 255), 1, HAlign::centre,
                  VAlign::middle);
    const std::string frame = "FRAME " + std::to_string(static_cast<long>(n));
    gfx.draw_text(g.assets.font("ZOQsmallfont"), 10, g.h - 30.0, frame, k / 2, k / 2);
}
