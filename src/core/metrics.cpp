// Metrics, frame step and coordinate mapping, read from the platform through the game record.
#include "core/metrics.h"

#include <cmath>
#include <numbers>

#include "core/game.h"

// Takes screen size, scale and frame step from the platform and maps points between the screen and
// a turned view. The mappings turn about the screen centre using the w and h that compute_metrics
// last stored, and guixy2x and guixy2y apply them to the renderer's current view.
double screen_scale(int w, int h) {
    if (h <= 0) return 1;
    const double ratio = static_cast<double>(w) / h;
    // 600 x 1000 has ratio 0.6, so the scale is 600 / 1536 = 0.390625; at exactly 3:4 both
    // branches agree.
    return ratio < 0.75 ? w / 1536.0 : h / 2048.0;
}

void compute_metrics(Game& g) {
    if (g.pf.services.app.os() == OsKind::desktop) {
        g.w = 600;
        g.h = 1000;
    } else {
        g.w = g.pf.gfx.screen_width();
        g.h = g.pf.gfx.screen_height();
    }
    g.s = screen_scale(g.w, g.h);
}

double dt(const Game& g) {
    return frame_step(g.pf.clock.measured_fps(), g.pf.clock.micros_since_last());
}

namespace {
double rad(double deg) {
    return deg * std::numbers::pi / 180.0;
}
}  // namespace

Point2 view_to_world(const Game& g, const View& v, double x, double y) {
    const double dx = x - g.w / 2.0, dy = y - g.h / 2.0, a = rad(v.angle);
    return {v.x + g.w / 2.0 + dx * std::cos(a) - dy * std::sin(a),
            v.y + g.h / 2.0 + dx * std::sin(a) + dy * std::cos(a)};
}

// Undoes view_to_world by turning the other way. With a 600 x 1000 screen and a view at 0, 0
// turned 90 degrees, (400, 500) maps to (300, 600) and back.
Point2 world_to_view(const Game& g, const View& v, double wx, double wy) {
    const double dx = wx - v.x - g.w / 2.0, dy = wy - v.y - g.h / 2.0, a = rad(v.angle);
    return {g.w / 2.0 + dx * std::cos(a) + dy * std::sin(a), g.h / 2.0 - dx * std::sin(a) + dy * std::cos(a)};
}

double guixy2x(const Game& g, double x, double y) {
    return view_to_world(g, g.pf.gfx.view(), x, y).x;
}

double guixy2y(const Game& g, double x, double y) {
    return view_to_world(g, g.pf.gfx.view(), x, y).y;
}

double sim(double x) {
    return std::sin(x * std::numbers::pi / 2);
}

int any_tap(const Game& g) {
    for (const Pointer& p : g.pf.input.pointer)
        if (p.pressed) return 1;
    return 0;
}
