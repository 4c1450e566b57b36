// oUpdates: the multiplier list and the captions of its live entries.
#include "frenzy/oUpdates.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/flash_safe.h"
#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/triggers.h"

// The list holds bare pointers that oMultiplier adds in its create and erases in its destroy,
// which keeps the entries valid for product and draw. oZOQ takes the product as its mult on each
// update. Captions come from the same list, so one shows only while its factor counts.
void oUpdates::create(Game&) {
    mult.reserve(32);
    depth = -50;
}

void oUpdates::update(Game& g) {
    roll_triggers(g);
}

double oUpdates::product() const {
    double p = 1;
    for (const oMultiplier* f : mult) p *= f->m;
    return p;
}

void oUpdates::draw(Game& g) {
    // The wow picture fills most of the screen: it goes down just before the captions, so
    // "WOW EFFECT X2" reads over it; crosses, the camera's pictures and the flash still lie over it.
    if (oCamera2* c2 = g.room().first<oCamera2>()) c2->draw_picture(g);
    Renderer& gfx = g.pf.gfx;
    const double a = gfx.view().angle;
    for (std::size_t i = 0; i < mult.size(); ++i) {
        const oMultiplier& f = *mult[i];
        const double ox = g.w / 2.0 + f.x / 2;
        const double oy = g.h * (1 - static_cast<double>(i + 1) / 10) + f.y / 2;
        const double sway = motion_pace(g.flash_safe) * f.s;
        const double size = g.s * (2 + 0.25 * std::cos(sway));
        const Colour c = make_colour_hsv(f.hue, (std::sin(4.3 * colour_pace(g.flash_safe) * f.s) / 2 + 0.5) * 255, 255);
        char factor[32];
        std::snprintf(factor, sizeof factor, " X%lld", static_cast<long long>(std::llround(f.m)));
        caption.assign(f.text).append(factor);
        gfx.draw_text(*g.ZOQfont, guixy2x(g, ox, oy), guixy2y(g, ox, oy), caption, size, size, std::sin(sway) * 6 - a,
                      c, 1, HAlign::centre, VAlign::middle);
    }
}
