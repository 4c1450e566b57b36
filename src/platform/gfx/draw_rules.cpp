// Batch breaking, tile coverage and the camera mapping shared by the renderer backends.
#include "platform/gfx/draw_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Converts points between the frame and the world for a view turned about its centre, and finds
// which tiles a world area needs. world_to_frame() undoes frame_to_world() by applying the
// opposite turn. view_area() sends the frame's corners through the latter to get bounds of the
// kind tile_range() takes.
Point2 frame_to_world(const View& v, double fx, double fy) {
    const double a = v.angle * std::numbers::pi / 180.0;
    const double dx = fx - v.w / 2, dy = fy - v.h / 2;
    return {v.x + v.w / 2 + dx * std::cos(a) - dy * std::sin(a), v.y + v.h / 2 + dx * std::sin(a) + dy * std::cos(a)};
}

Point2 world_to_frame(const View& v, double wx, double wy) {
    const double a = v.angle * std::numbers::pi / 180.0;
    const double px = wx - v.x - v.w / 2, py = wy - v.y - v.h / 2;
    return {v.w / 2 + px * std::cos(a) + py * std::sin(a), v.h / 2 - px * std::sin(a) + py * std::cos(a)};
}

AreaRect view_area(const View& v) {
    // Inside-out bounds, so the first corner replaces them all.
    AreaRect r{1e300, 1e300, -1e300, -1e300};
    for (const auto& [fx, fy] : {std::pair{0.0, 0.0}, {v.w, 0.0}, {0.0, v.h}, {v.w, v.h}}) {
        const Point2 p = frame_to_world(v, fx, fy);
        r.x0 = std::min(r.x0, p.x), r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x), r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

TileRange tile_range(const AreaRect& area, double x, double y, double left, double top, double tw, double th) {
    TileRange t;
    if (!(tw > 0) || !(th > 0) || !std::isfinite(x) || !std::isfinite(y)) return t;
    // Both ends are inclusive: for tiles 32 wide from 0, an area 0..100 gives 0..3, and 0..96
    // stops at 2.
    const double i0 = std::floor((area.x0 - x - left) / tw), i1 = std::ceil((area.x1 - x - left) / tw) - 1;
    const double j0 = std::floor((area.y0 - y - top) / th), j1 = std::ceil((area.y1 - y - top) / th) - 1;
    // Counted in doubles, before any cast to long.
    if ((i1 - i0 + 1) * (j1 - j0 + 1) > static_cast<double>(max_tiles)) return t;
    t.i0 = static_cast<long>(i0), t.i1 = static_cast<long>(i1);
    t.j0 = static_cast<long>(j0), t.j1 = static_cast<long>(j1);
    return t;
}
