// oRizadozeza: the pulse of frenzy taps, the rainbow colour and the draw mode each begin-update;
// the flat triangle, the mask or the YOLO overlay each world draw.
#include "character/oRizadozeza.h"

#include "character/oCharacter.h"
#include "core/game.h"
#include "core/metrics.h"
#include "effects/oYOLO.h"
#include "frenzy/oZOQ.h"

void oRizadozeza::create(Game&) {
    depth = kRizadozezaDepth;
}

void oRizadozeza::destroy(Game& g) {
    g.pf.gfx.surface_free(surf);
    g.pf.gfx.surface_free(surflux);
    surf = surflux = -1;
}

// NOTE: the pulse eases per frame, not per frame step: at low frame rates it recovers slower.
void oRizadozeza::begin_update(Game& g) {
    Scene& sc = g.room();
    const oZOQ& z = sc.one<oZOQ>();
    col = z.ZOQ ? make_colour_hsv(z.hue + 128, 255, 255) : kRizadozezaCalm;
    if (any_tap(g) && z.ZOQ) {
        p = 0.8;
        ppt = 10;
    }
    pp += (p - pp) / 5;
    ppt -= g.t;
    if (ppt <= 0) p = 1;
    draw_mode = sc.count_kind(Kind::oAnon) > 0 ? 2 : g.skin == 8 ? 1 : 0;
}

void oRizadozeza::draw(Game& g) {
    Renderer& gfx = g.pf.gfx;
    const bool yolo = g.room().exists<oYOLO>();
    const double s = g.s;
    if (draw_mode == 1) {
        const double k = 2 * s * p / kFlatArtShare;
        gfx.draw_sprite(g.assets.sprite("sRizadozeza"), 0, x, y, k, k, 0, col);
        if (yolo) gfx.draw_sprite(g.assets.sprite("sYOLO"), 0, x, y, 4 * s * p, 4 * s * p);
    } else if (draw_mode == 2) {
        gfx.draw_sprite(g.assets.sprite("sAnon"), 0, x, y, 4 * s * p, 4 * s * p);
    } else if (yolo) {
        gfx.draw_sprite(g.assets.sprite("sYOLO"), 0, x, y, 6 * s * pp, 6 * s * pp);
    }
}
