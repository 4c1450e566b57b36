// oCross: the tick on creation, and a drawing that steps out of the post pass so that crosses
// always show in full colour.
#include "frenzy/oCross.h"

#include "core/game.h"
#include "frenzy/oCamera.h"
#include "frenzy/oZOQ.h"

void oCross::create(Game& g) {
    t = 2;
    p = 0;
    depth = kCrossDepth;
    const oCamera* cam = g.room().first<oCamera>();
    // While the guns sequence runs its many crosses tick only now and then.
    const bool guns = cam && cam->gn <= 90;
    if (!guns || g.rng.chance(3)) g.pf.audio.play(g.assets.sound("sndTip"), false);
}

void oCross::overlay(Game& g) {
    t -= g.t / 60;
    const oZOQ& z = g.room().one<oZOQ>();
    if (t < 0 || (z.ZOQ == 0 && p == 0)) {
        g.room().destroy(*this);
        return;
    }
    Renderer& gfx = g.pf.gfx;
    const bool post = z.ashad == 1;
    if (post) gfx.set_shader(-1);
    gfx.draw_sprite(g.assets.sprite("sCross"), 0, x, y, 2 * g.s, 2 * g.s);
    if (post) gfx.set_shader(gfx.shader(kPostfx));
}

oCross& make_tap_cross(Game& g, double x, double y) {
    oCross& c = g.room().make<oCross>(x, y);
    c.p = 1;
    c.t = 0.5;
    return c;
}
