// oCamera2: the wow picture rising from the bottom edge, the white flash fading by 1 every 30
// frame steps, and the dimmed wait screen with its colour-cycling text.
#include "frenzy/oCamera2.h"

#include <algorithm>
#include <cmath>

#include "core/flash_safe.h"
#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/oCamera.h"
#include "frenzy/oZOQ.h"
#include "services/oShadow.h"

// Draws the full-screen layers: draw lowers flash, paints it white and puts the wait screen on
// top, while draw_picture is called separately by oUpdates and takes its timing from oCamera's wow
// counter.
void oCamera2::create(Game&) {
    flash = 0;
    depth = kCamera2Depth;
}

void oCamera2::draw_picture(Game& g) {
    const oCamera* cam = g.room().first<oCamera>();
    if (!cam) return;
    const double wn = cam->wow_after_draw(g);
    if (wn > 90) return;
    Renderer& gfx = g.pf.gfx;
    const double W = g.w;
    // The picture starts 200 * W / 357 below the bottom edge at wn 0 and reaches the edge at wn
    // 25; only then do its frames advance, up to frame 60.
    const double ox = W / 2, oy = g.h + (25 - std::min(25.0, wn)) * 8 * W / 357;
    const double sc = 2 * W / 357;
    gfx.draw_sprite(g.assets.sprite("sWow"), std::clamp(std::floor(wn - 25), 0.0, 60.0), guixy2x(g, ox, oy),
                    guixy2y(g, ox, oy), sc, 1.2 * sc, -gfx.view().angle);
}

void oCamera2::draw(Game& g) {
    Renderer& gfx = g.pf.gfx;
    const double W = g.w, H = g.h;
    // The value keeps falling below zero, hence the clamp below. Set to 2, it stays full white for
    // 30 frame steps and fades over the next 30.
    flash -= g.t / 30;
    if (g.flash_safe) {
        shown = soft_flash(shown, std::clamp(flash, 0.0, 1.0), g.t);
        if (shown > 0) gfx.draw_rectangle(0, 0, 2 * W, 2 * H, c_white, shown);
    } else if (flash > 0) {
        gfx.draw_rectangle(0, 0, 2 * W, 2 * H, c_white, std::min(flash, 1.0));
    }
    if (g.room().one<oShadow>().wait == 1) {
        gfx.draw_rectangle(0, 0, 2 * W, 2 * H, c_black, 0.8);
        gfx.draw_text(*g.fontImpact, W, H, "WAIT M8...", 3 * g.s, 3 * g.s, 0,
                      make_colour_hsv(5 * g.room().one<oZOQ>().hue, 255, 255), 1, HAlign::centre, VAlign::middle);
    }
}
