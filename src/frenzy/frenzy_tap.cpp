// The frenzy tap's steps in their one order; see frenzy_tap.h for the routes.
#include "frenzy/frenzy_tap.h"

#include <cmath>

#include "core/game.h"
#include "core/metrics.h"
#include "economy/analytics.h"
#include "frenzy/oCross.h"
#include "frenzy/oScore.h"
#include "frenzy/oZOQ.h"

namespace {

// What one tap earns: `mult` rounded to a whole number, added to the currency (held at its cap).
void credit_tap(Game& g, double mult) {
    g.rizadozeza = add_count(g.rizadozeza, mult);
}

// Where the tap's score pop-up starts, in world coordinates.
Point2 popup_point(Game& g, TapPopup at, double x, double y) {
    if (at == TapPopup::under_tap) return {guixy2x(g, x, y), guixy2y(g, x, y)};
    const auto wx = static_cast<double>(g.rng.irandom(g.w));
    return {wx, static_cast<double>(g.rng.irandom(g.h))};
}

}  // namespace

void frenzy_tap(Game& g, const TapRoute& route, double x, double y) {
    oZOQ& z = g.room().one<oZOQ>();
    if (route.starts) send_screen(g, Screen::in_game);
    // NOTE: the frenzy's memes are likely while taps come: their pages load meanwhile, and stay
    g.pf.gfx.prefetch_pages();
    if (route.renews) {
        z.ZOQ = 1;
        z.timer = oZOQ::kFrenzySteps;
    }
    if (route.clicks) g.totalclicks = add_count(g.totalclicks, 1);
    if (route.got) g.totalgot = add_count(g.totalgot, z.mult);
    if (route.cross == TapCross::kept) make_tap_cross(g, x, y);
    if (route.cross == TapCross::guns) g.room().make<oCross>(x, y);
    const Point2 at = popup_point(g, route.popup, x, y);
    // NOTE: the pop-up reads `mult` as it is made, so it shows exactly what is credited.
    g.room().make<oScore>(at.x, at.y);
    credit_tap(g, z.mult);
}
