// oMultiplier: joins the multiplier list on creation and leaves it when it ends.
#include "frenzy/oMultiplier.h"

#include <algorithm>
#include <numbers>

#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/oUpdates.h"
#include "frenzy/oZOQ.h"

void oMultiplier::create(Game& g) {
    hue = static_cast<double>(g.rng.irandom(255));
    s = g.rng.random(2 * std::numbers::pi);
    path_start(g.pathText, 10 * g.t * g.s * motion_pace(g.flash_safe));
    g.room().one<oUpdates>().mult.push_back(this);
}

void oMultiplier::update(Game& g) {
    hue += 4 * g.t * colour_pace(g.flash_safe);
    s += g.t / 4;
    dist -= g.t / 60;
    if (dist <= 0 || g.room().one<oZOQ>().ZOQ == 0) g.room().destroy(*this);
}

void oMultiplier::destroy(Game& g) {
    // At the scene's end the list may already be gone.
    if (!g.scene) return;
    if (oUpdates* u = g.scene->first<oUpdates>()) std::erase(u->mult, this);
}

oMultiplier& ZOQ_mult(Game& g, const std::string& caption, double seconds, double factor) {
    return g.room().make<oMultiplier>(0, 0, caption, seconds, factor);
}
