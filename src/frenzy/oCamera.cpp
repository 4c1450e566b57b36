// oCamera: madness, and the view's shake and tilt in frenzy mode and its return to rest.
#include "frenzy/oCamera.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oZOQ.h"

double next_madness(double madness, bool frenzy, double t) {
    return frenzy ? std::min(4.0, madness + 0.002 * t) : 1.0;
}

void oCamera::create(Game& g) {
    x = y = 0;
    depth = kCameraDepth;
    g.room().make<oCamera2>(0, 0);
}

void oCamera::update(Game& g) {
    Renderer& gfx = g.pf.gfx;
    View v = gfx.view();
    const bool frenzy = g.room().one<oZOQ>().ZOQ == 1;
    const double rest_x = g.w / 2.0, rest_y = g.h / 2.0;
    if (frenzy) {
        if (timer <= 0) {
            const double reach = madness * g.s * 100;
            x = static_cast<double>(g.rng.irandom_range(static_cast<std::int64_t>(-reach), static_cast<std::int64_t>(reach)));
            y = static_cast<double>(g.rng.irandom_range(static_cast<std::int64_t>(-reach), static_cast<std::int64_t>(reach)));
            timer = 30;
        }
        madness = next_madness(madness, true, g.t);
        v.angle = 5 * madness * std::sin(a);
    } else {
        x = y = a = 0;
        // NOTE: a fixed fifth per frame, not scaled by the frame step.
        v.x += (rest_x - v.x) / 5;
        v.y += (rest_y - v.y) / 5;
        v.angle *= std::pow(0.8, g.t);
        madness = next_madness(madness, false, g.t);
    }
    timer -= g.t;
    a += g.t / 4;
    const double step = 5 * g.s * g.t;
    const double tx = rest_x + x, ty = rest_y + y;
    if (std::abs(v.x - tx) > 1 || std::abs(v.y - ty) > 1) {
        v.x += std::clamp(tx - v.x, -step, step);
        v.y += std::clamp(ty - v.y, -step, step);
    }
    gfx.set_view(v);
}
