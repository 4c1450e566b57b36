// draw_pinned (pinned_draw.h), on the kit's screen pin.
#include "effects/pinned_draw.h"

#include "core/game.h"
#include "frenzy/kit.h"

void draw_pinned(Game& g, const Sprite& spr, double frame, double ox, double oy, double xscale, double yscale,
                 double rot, Colour tint, double alpha) {
    // Adding the pin's angle cancels the camera's tilt, so rot = 0 looks upright on the screen.
    const ScreenPin at = pin_to_screen(g, ox, oy);
    g.pf.gfx.draw_sprite(spr, frame, at.x, at.y, xscale, yscale, rot + at.angle, tint, alpha);
}

// Leaves rot, tint and alpha at their defaults: unturned, white and opaque.
void draw_pinned(Game& g, const char* sprite, double frame, double ox, double oy, double scale) {
    draw_pinned(g, g.assets.sprite(sprite), frame, ox, oy, scale, scale);
}
