// Rules both renderer backends share so that the recording backend predicts the GPU one: when a
// batch (one GPU draw call) must end, and which tiles a tiled sprite needs to cover an area.
#pragma once
#include <array>
#include <cstdint>

#include "platform/gfx/renderer.h"

// What one GPU draw call binds. Any difference between two consecutive drawings starts a new call.
struct BatchKey {
    int texture = tex_none;  // an atlas page (>= 0), tex_none, tex_world or tex_surface(s)
    Blend blend = Blend::normal;
    ShaderId shader = -1;
    SurfaceId target = -1;
    bool alpha_blend = true;
    std::uint8_t colour_mask = 0xF;  // bit 0 red .. bit 3 alpha

    static constexpr int tex_none = -1;   // shapes: a plain white texel
    static constexpr int tex_world = -2;  // the world frame
    static constexpr int tex_surface(SurfaceId s) { return -3 - s; }
    bool operator==(const BatchKey&) const = default;
};

inline std::uint8_t colour_mask_bits(bool r, bool g, bool b, bool a) {
    return static_cast<std::uint8_t>((r ? 1 : 0) | (g ? 2 : 0) | (b ? 4 : 0) | (a ? 8 : 0));
}

struct AreaRect {
    double x0, y0, x1, y1;
};

// The area of world space the view shows: the bounding box of the (turned) view rectangle.
AreaRect view_area(const View& v);

// Tile indices (inclusive) of a grid of tw x th tiles through (x, y) whose tile box starts at
// (x + left + i * tw, y + top + j * th); empty (count() == 0) when a step is not positive.
struct TileRange {
    long i0 = 0, i1 = -1, j0 = 0, j1 = -1;
    long count() const { return i1 < i0 || j1 < j0 ? 0 : (i1 - i0 + 1) * (j1 - j0 + 1); }
};
inline constexpr long max_tiles = 20000;  // NOTE: a near-zero scale would otherwise ask for millions
TileRange tile_range(const AreaRect& area, double x, double y, double left, double top, double tw, double th);

// Where a world point appears in the world frame (and on screen while it is presented), the
// inverse of the overlay-to-world mapping: frame point d shows world point
// (vx + W/2 + dx cos a - dy sin a, vy + H/2 + dx sin a + dy cos a).
Point2 world_to_frame(const View& v, double wx, double wy);
Point2 frame_to_world(const View& v, double fx, double fy);
