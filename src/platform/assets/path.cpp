// Path sampling: smooth paths are Catmull-Rom curves through their points, sampled densely so
// that point_at() moves at an even speed along the curve.
#include "platform/assets/path.h"

#include <algorithm>
#include <cmath>

namespace {
// Flattens the control points into samples_ and keeps in dist_, index for index, how far along the
// curve each sample lies. point_at() searches dist_ for a distance and interpolates between the
// two samples around it. A change to points, closed or smooth shows only after rebuild();
// scale_about_centre() calls it itself.
constexpr int kStepsPerSegment = 16;

// The curve runs from b at t = 0 to c at t = 1; a and d only bend it.
Path::Point catmull(const Path::Point& a, const Path::Point& b, const Path::Point& c, const Path::Point& d, double t) {
    const double t2 = t * t, t3 = t2 * t;
    auto f = [&](double p0, double p1, double p2, double p3) {
        return 0.5 *
               (2 * p1 + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
    };
    return {f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y)};
}
}  // namespace

void Path::rebuild() {
    samples_.clear();
    dist_.clear();
    length = 0;
    const int n = static_cast<int>(points.size());
    if (n == 0) return;
    // Neighbours past the ends wrap round on a closed path (of 4 points, -1 gives 3 and 5 gives 1)
    // and repeat the end point on an open one.
    auto at = [&](int i) -> const Point& {
        if (closed) return points[static_cast<std::size_t>(((i % n) + n) % n)];
        return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
    };
    // A closed path has one more segment, back to its first point: 3 points give 3 x 16 + 1 = 49
    // samples, or 33 when open.
    const int segments = closed ? n : n - 1;
    samples_.push_back(points[0]);
    for (int i = 0; i < segments; ++i)
        for (int k = 1; k <= kStepsPerSegment; ++k) {
            const double t = static_cast<double>(k) / kStepsPerSegment;
            if (smooth) {
                samples_.push_back(catmull(at(i - 1), at(i), at(i + 1), at(i + 2), t));
            } else {
                const Point& a = at(i);
                const Point& b = at(i + 1);
                samples_.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
    dist_.push_back(0);
    for (std::size_t i = 1; i < samples_.size(); ++i) {
        length += std::hypot(samples_[i].x - samples_[i - 1].x, samples_[i].y - samples_[i - 1].y);
        dist_.push_back(length);
    }
}

void Path::scale_about_centre(double sx, double sy) {
    if (points.empty()) return;
    double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const auto& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The middle of the extent, not the mean: x values 0, 0 and 10 scaled by 2 about 5 become -5,
    // -5 and 15.
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    for (auto& p : points) {
        p.x = cx + (p.x - cx) * sx;
        p.y = cy + (p.y - cy) * sy;
    }
    rebuild();
}

std::pair<double, double> Path::point_at(double p) const {
    if (samples_.empty()) return {0, 0};
    if (length <= 0 || samples_.size() == 1) return {samples_[0].x, samples_[0].y};
    const double d = std::clamp(p, 0.0, 1.0) * length;
    // The first sample beyond d; dist_ starts at 0, so it is not the first one and i - 1 exists.
    // With distances 0, 3, 5 and d = 4, i is 2 and k is 0.5.
    const auto it = std::upper_bound(dist_.begin(), dist_.end(), d);
    if (it == dist_.end()) return {samples_.back().x, samples_.back().y};
    const std::size_t i = static_cast<std::size_t>(it - dist_.begin());
    const double seg = dist_[i] - dist_[i - 1];
    const double k = seg > 0 ? (d - dist_[i - 1]) / seg : 0;
    return {samples_[i - 1].x + (samples_[i].x - samples_[i - 1].x) * k,
            samples_[i - 1].y + (samples_[i].y - samples_[i - 1].y) * k};
}
