// Path: a curve an entity can follow (floating texts ride `pathText`), from the baked manifest.
#pragma once
#include <utility>
#include <vector>

struct Path {
    struct Point {
        double x, y;
    };
    std::vector<Point> points;  // control points as baked
    bool closed = true;
    bool smooth = true;
    double length = 0;  // in pixels, of the sampled curve

    // Rebuilds the sampled curve and length from the control points.
    void rebuild();
    // Scales every point about the centre of the points' bounding box.
    void scale_about_centre(double sx, double sy);
    // The point at position p in 0..1 along the curve (by distance).
    std::pair<double, double> point_at(double p) const;

  private:
    std::vector<Point> samples_;
    std::vector<double> dist_;  // cumulative length at each sample
};
