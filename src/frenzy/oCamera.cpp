// oCamera: madness, and the view's shake and tilt in frenzy mode and its return to rest.
#include "frenzy/oCamera.h"

#include <algorithm>
#include <cmath>

#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/oCamera2.h"
#include "frenzy/oZOQ.h"
#include "screens/oUI.h"

// Steers the view once per frame: update picks a shake target from madness, moves the view towards
// it and keeps the result in shaken. With reduced flashing the renderer gets only a calmed copy,
// so play_view and the next update must read shaken instead of the renderer's view.
double next_madness(double madness, bool frenzy, double t) {
    return frenzy ? std::min(4.0, madness + 0.002 * t) : 1.0;
}

const View& play_view(Game& g) {
    if (g.flash_safe)
        if (const oCamera* c = g.room().first<oCamera>(); c && c->has_view) return c->shaken;
    return g.pf.gfx.view();
}

// Settling drops the share at once; the way back to 1 is linear in frame steps.
double next_persistence(double share, bool settling, double t) {
    if (settling) return kFlashSafePersistence;
    return std::min(1.0, share + (1 - kFlashSafePersistence) * t / kFlashSafePersistenceEase);
}

View calmed_view(const View& shaken, double rest_x, double rest_y) {
    const double k = kFlashSafeCameraPace;
    return {rest_x + (shaken.x - rest_x) * k, rest_y + (shaken.y - rest_y) * k, shaken.w, shaken.h, shaken.angle * k};
}

void oCamera::create(Game& g) {
    x = y = 0;
    depth = kCameraDepth;
    g.room().make<oCamera2>(0, 0);
}

void oCamera::update(Game& g) {
    Renderer& gfx = g.pf.gfx;
    // Starting from the renderer's calmed view would scale the offset down again on every frame.
    View v = g.flash_safe && has_view ? shaken : gfx.view();
    const bool frenzy = g.room().one<oZOQ>().ZOQ == 1;
    const double rest_x = g.w / 2.0, rest_y = g.h / 2.0;
    if (frenzy) {
        if (timer <= 0) {
            // With g.s 1 the target lies within 100 pixels on each axis at madness 1, and within
            // 400 at madness 4.
            const double reach = madness * g.s * 100;
            x = static_cast<double>(
                g.rng.irandom_range(static_cast<std::int64_t>(-reach), static_cast<std::int64_t>(reach)));
            y = static_cast<double>(
                g.rng.irandom_range(static_cast<std::int64_t>(-reach), static_cast<std::int64_t>(reach)));
            timer = 30;
        }
        // Going from 1 to 4 takes 1500 frame steps; leaving frenzy mode resets it at once.
        madness = next_madness(madness, true, g.t);
        v.angle = 5 * madness * std::sin(a);
    } else {
        x = y = a = 0;
        // NOTE: a fixed fifth per frame, not scaled by the frame step.
        v.x += (rest_x - v.x) / 5;
        v.y += (rest_y - v.y) / 5;
        // The power makes the decay follow the frame step: two steps leave 0.64 of the tilt, in
        // one frame or in two.
        v.angle *= std::pow(0.8, g.t);
        madness = next_madness(madness, false, g.t);
    }
    timer -= g.t;
    a += g.t / 4;
    const double step = 5 * g.s * g.t;
    const double tx = rest_x + x, ty = rest_y + y;
    // Within one pixel on both axes the view counts as arrived and is left where it is.
    if (std::abs(v.x - tx) > 1 || std::abs(v.y - ty) > 1) {
        v.x += std::clamp(tx - v.x, -step, step);
        v.y += std::clamp(ty - v.y, -step, step);
    }
    shaken = v;
    has_view = true;
    if (g.flash_safe) {
        const bool resting = std::abs(v.x - rest_x) < 1 && std::abs(v.y - rest_y) < 1 && std::abs(v.angle) < 0.05;
        const oUI* ui = g.room().first<oUI>();
        persistence = next_persistence(persistence, (frenzy || !resting) && (!ui || ui->idle()), g.t);
    }
    gfx.set_view(g.flash_safe ? calmed_view(v, rest_x, rest_y) : v);
}
