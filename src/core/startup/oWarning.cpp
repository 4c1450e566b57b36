// oWarning: drawing, the first tap and the fades, in their required order.
#include "core/startup/oWarning.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/metrics.h"
#include "core/startup/rooms.h"
#include "economy/save.h"

void oWarning::draw(Game& g) {
    Renderer& gfx = g.pf.gfx;
    const double W = g.w, H = g.h, s = g.s;
    const Font& f = *g.ZOQfont;
    gfx.draw_sprite(g.assets.sprite("sMorvo"), 1, W / 2, 0.3 * H, 3 * s, 3 * s, 0, make_colour_hsv(hue, 100, 255));
    gfx.draw_text(f, W / 2, 0.45 * H, "WARNING", 4 * s, 4 * s, 0.1, make_colour_hsv(hue, 255, 255), 1, HAlign::centre,
                  VAlign::middle);
    gfx.draw_text(f, W / 2, 0.6 * H, msg, 1.6 * s, 1.6 * s, 0.1, 0xC0C0C0, 1, HAlign::centre, VAlign::middle);
    const Colour tapc = merge_colour(0xFFFFFF, 0xCCCCFF, std::sin(hue / 10) / 2 + 0.5);
    gfx.draw_text(f, W / 2, 0.8 * H, tap, 1.4 * s, 1.4 * s, 0.1, tapc, 1, HAlign::centre, VAlign::middle);
    const bool by_system = g.pf.services.app.prefers_reduced_flashing();
    const char* calm = by_system ? kWarningCalmBySystem : g.flashsafe == 1 ? kWarningWilder : kWarningCalmer;
    gfx.draw_text(f, W / 2, kWarningCalmY * H, calm, 1.4 * s, 1.4 * s, 0.1, tapc, 1, HAlign::centre, VAlign::middle);
    gfx.draw_rectangle(0, 0, W, H, c_black, black);
    const double t = dt(g);
    hue += t;
    const Pointer& p0 = g.pf.input.pointer[0];
    if (p0.pressed && b == -1) {
        if (p0.y > 0.7 * H && p0.y < 0.9 * H) {
            g.warning = 0;
            save(g);
        } else if (p0.y > kWarningCalmTop * H && !by_system) {
            // The game that follows plays with the choice; later starts read it from the save.
            g.flashsafe = 1 - g.flashsafe;
            g.flash_safe = g.flashsafe == 1;
            save(g);
        }
        b = 1;
        prefetch_game_art(g);  // the fade out leads to the game: its pages load meanwhile
    }
    black = std::max(0.0, black + t / 30 * b);
    if (reached(black, 1)) g.room().request_switch(RoomId::room_game);
}
