// Character geometry (see art_character_geom.h): silhouette, lid edges, mouth outlines, and the
// per-pixel painter used by the texture-coordinate maps and the procedural textures.
#include "art_character_geom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bake::chr {

// The edges may come in either order: smooth(0.27, 0.24, r) is 1 up to r = 0.24 and falls to 0 at
// 0.27. They must differ, since their difference is the divisor.
double smooth(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Unsigned arithmetic makes overflow and negative lattice coordinates wrap predictably, so a point
// and seed give the same value on each bake. The low 24 bits are kept, so both 0 and 1 can occur.
double hash01(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0xFFFFFF);
}

double noise(double x, double y, std::uint32_t seed) {
    // Flooring, unlike a plain cast, keeps cells continuous below zero: x = -0.3 gives cell -1 and
    // fraction 0.7.
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = x - ix, fy = y - iy;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = lerp(hash01(ix, iy, seed), hash01(ix + 1, iy, seed), sx);
    const double b = lerp(hash01(ix, iy + 1, seed), hash01(ix + 1, iy + 1, seed), sx);
    return lerp(a, b, sy);
}

// Dividing by the summed amplitudes (0.9375 for four octaves) keeps the result in 0..1 whatever
// the octave count, which must be at least 1. The seed shifts per octave so the layers do not
// repeat one pattern.
double fbm(double x, double y, std::uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * noise(x, y, seed + i * 17u);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// For example, cu = 1000 and cv = 2000 give red 62, green 125 and blue 8 * 16 + 0 = 128. Dividing
// by 255 lets pixels() round back to exactly these bytes where alpha is 1.
Rgba map_texel(double u, double v, double a) {
    const int cu = std::clamp(static_cast<int>(std::lround(u * 4095)), 0, 4095);
    const int cv = std::clamp(static_cast<int>(std::lround(v * 4095)), 0, 4095);
    return {(cu >> 4) / 255.0, (cv >> 4) / 255.0, ((cu & 15) * 16 + (cv & 15)) / 255.0, a};
}

// The painter fills its own image at the canvas' real resolution, then lays it down one to one.
// With w = 512 and a scale of 2 it makes 1024 columns, the first sampled at 0.25 with px = 0.5.
// Only the x scale is read, so the transform must scale both axes alike and not rotate.
void pixels(cairo_t* cr, int w, int h, const std::function<Rgba(double, double, double)>& fn) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double sc = m.xx > 0 ? m.xx : 1;
    const int dw = std::max(1, static_cast<int>(std::lround(w * sc)));
    const int dh = std::max(1, static_cast<int>(std::lround(h * sc)));
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dw, dh);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int j = 0; j < dh; ++j) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
        for (int i = 0; i < dw; ++i) {
            const Rgba c = fn((i + 0.5) / sc, (j + 0.5) / sc, 1 / sc);
            const double a = clamp01(c.a);
            // Cairo's ARGB32 wants premultiplied colour, so each channel is multiplied by alpha
            // before rounding.
            auto ch = [a](double v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * a * 255)); };
            row[i] =
                (static_cast<std::uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    cairo_surface_mark_dirty(img);
    cairo_save(cr);
    cairo_scale(cr, 1 / sc, 1 / sc);
    cairo_set_source_surface(cr, img, 0, 0);
    // Packed map texels must not be averaged, because a blend of their low-bit nibbles decodes to
    // an unrelated coordinate.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

// The transform is undone before the caller strokes, so the line width is not squashed with the
// shape. Both radii must be non-zero, or the scale is singular and puts the context into an error
// state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double turn) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

namespace {
struct V2 {
    double x, y;
};
// The face triangle (before rounding), clockwise on screen, and its corner rounding.
constexpr std::array<V2, 3> kTri{{{0, -338}, {250, 180}, {-250, 180}}};
constexpr double kRound = 24;
constexpr double kBase = 180;  // the triangle's flat base below the eye centre

// Shrinks the triangle toward its incentre so that each side moves in by kRound; adding that
// radius back puts the sides where they were. The inradius r is about 157 and the incentre lies at
// y = 23, so k is about 0.85 and the base moves from 180 to 156. kRound must stay below r.
std::array<V2, 3> inset_triangle() {
    const double a = std::hypot(kTri[1].x - kTri[2].x, kTri[1].y - kTri[2].y);
    const double b = std::hypot(kTri[2].x - kTri[0].x, kTri[2].y - kTri[0].y);
    const double c = std::hypot(kTri[0].x - kTri[1].x, kTri[0].y - kTri[1].y);
    const V2 in{(a * kTri[0].x + b * kTri[1].x + c * kTri[2].x) / (a + b + c),
                (a * kTri[0].y + b * kTri[1].y + c * kTri[2].y) / (a + b + c)};
    const double area = std::abs((kTri[1].x - kTri[0].x) * (kTri[2].y - kTri[0].y) -
                                 (kTri[2].x - kTri[0].x) * (kTri[1].y - kTri[0].y)) /
                        2;
    const double r = area / ((a + b + c) / 2);
    const double k = (r - kRound) / r;
    std::array<V2, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = {in.x + (kTri[i].x - in.x) * k, in.y + (kTri[i].y - in.y) * k};
    return out;
}

// The distance is to the nearest edge segment; the sign flips at each edge crossed by a horizontal
// ray from the point. The half-open y test keeps a ray through a vertex from counting it twice.
double triangle_sdf(const std::array<V2, 3>& v, double px, double py) {
    double d = 1e9, s = 1;
    for (int i = 0, j = 2; i < 3; j = i++) {
        const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const double wx = px - v[i].x, wy = py - v[i].y;
        const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
        const bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * d;
}
}  // namespace

double face_sdf(double dx, double dy) {
    static const std::array<V2, 3> in = inset_triangle();
    const double tri = triangle_sdf(in, dx, dy) - kRound, disc = std::hypot(dx, dy) - kLidR;
    constexpr double k = 56;  // blends the lid bulge into the triangle's sides
    // h is 1 where both distances are equal, which pushes the outline out by k / 4 = 14, and 0
    // once they differ by 56 or more.
    const double h = std::max(k - std::abs(tri - disc), 0.0) / k;
    // NOTE: the lid disc bulges below the triangle's base; cut it at the base line so the outlined
    // face ends inside the 512-px skin image instead of at its edge.
    return std::max(std::min(tri, disc) - h * h * k / 4, dy - kBase);
}

// Each arc runs between the outward normals of the two sides at its corner, and cairo_arc draws
// the straight sides by joining one arc to the next. At the lower left the angles are 90 and -154
// degrees; the second is wrapped to 206 so the arc turns the right way. Triangle and disc wind
// alike, so a winding-rule fill keeps their overlap solid. Unlike face_sdf, nothing is blended or
// cut at the base.
void face_path(cairo_t* cr, double grow, bool disc) {
    static const std::array<V2, 3> v = inset_triangle();
    const double r = kRound + grow;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 3; ++i) {
        const V2 p = v[(i + 2) % 3], q = v[i], n = v[(i + 1) % 3];
        const double a0 = std::atan2(-(q.x - p.x), q.y - p.y);
        double a1 = std::atan2(-(n.x - q.x), n.y - q.y);
        while (a1 < a0) a1 += 2 * M_PI;
        cairo_arc(cr, q.x, q.y, r, a0, a1);
    }
    cairo_close_path(cr);
    if (!disc) return;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, kLidR + grow, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void draw_behind_face(cairo_t* cr, int w, int h, double ox, double oy, const std::function<void(cairo_t*)>& art) {
    cairo_push_group(cr);
    cairo_save(cr);
    // Only the art is translated; the mask below works in canvas coordinates and subtracts (ox,
    // oy) itself.
    cairo_translate(cr, ox, oy);
    art(cr);
    cairo_restore(cr);
    cairo_pattern_t* layer = cairo_pop_group(cr);
    cairo_push_group(cr);
    // Alpha ramps over one stored pixel around a distance of 6: at px = 1 it is 0 at 5.5 and 1 at
    // 6.5.
    pixels(cr, w, h, [ox, oy](double x, double y, double px) {
        return Rgba{0, 0, 0, clamp01(0.5 + (face_sdf(x - ox, y - oy) - 6) / px)};
    });
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source(cr, layer);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(layer);
}

namespace {
// Runs from 1 at the middle to 0 at the corners. The clamp keeps pow from getting a negative base
// beyond them.
double lid_shape(double dx) {
    return std::pow(std::max(0.0, 1 - (dx / kCornerX) * (dx / kCornerX)), 0.55);
}
// Lid openings by frame: closed (0), rest (10), widest (13); linear in between.
double lid_amount(double n, double closed, double rest, double wide) {
    n = std::clamp(n, 0.0, 13.0);
    return n <= 10 ? lerp(closed, rest, n / 10) : lerp(rest, wide, (n - 10) / 3);
}
constexpr double kCorner = 6;
}  // namespace

// At the middle column the edge is at y = 10 when closed, -88 at rest and -116 at widest. The
// closed value lies below the bottom lid's 6, so the lids overlap.
double top_edge(double n, double dx) {
    return kCorner - lid_amount(n, -4, 94, 122) * lid_shape(dx);
}
double bot_edge(double n, double dx) {
    return kCorner + lid_amount(n, 0, 64, 80) * lid_shape(dx);
}
// A gap of 3 or more leaves the top edge as it is; a smaller one extends the skin downward.
// Closed, the middle goes from 10 to 17, and at the corners, where both edges are 6, it goes to 9.
double top_cover(double n, double dx) {
    const double t = top_edge(n, dx), b = bot_edge(n, dx);
    return t + std::max(0.0, 3 - (b - t));
}

namespace {
// The six pure mouth shapes: half width, corner lift, upper and lower lip heights with their
// roundness exponents, then teeth and tongue sizes.
struct Shape {
    double a, lift, hu, pu, hl, pl, teeth_up, teeth_lo, tongue;
};
// Row order is the frame number 0..5 and also sets the pairs in mouth_frame, so moving a row
// changes what the frames show.
constexpr std::array<Shape, 6> kShapes{{
    {60, 9, 1.5, 1, 1.5, 1, 0, 0, 0},       // "-" rest: a small smile line
    {52, 2, 18, 0.8, 30, 0.9, 12, 0, 10},   // "A" open
    {50, 3, 8, 0.6, 9, 0.7, 16, 0, 0},      // "F" upper teeth on the lower lip
    {90, 16, 6, 0.5, 31, 0.8, 13, 9, 8},    // "K" wide grin
    {20, 0, 16, 1, 17, 1, 0, 0, 0},         // "U" small round
    {38, 0, 27, 0.95, 31, 0.95, 8, 0, 12},  // "O" big round
}};
// All shapes share this count, which lets blend() pair points by index.
constexpr int kMouthPoints = 48;

// Both lips meet at the corners, where the sine vanishes. Row 1 has corners at (-52, -2) and (52,
// -2), and its middle spans -18 to 30.
Mouth pure_mouth(int shape) {
    const Shape& s = kShapes[static_cast<std::size_t>(shape)];
    Mouth m;
    for (int i = 0; i <= kMouthPoints; ++i) {
        const double t = M_PI * i / kMouthPoints;
        const double base = -s.lift * std::cos(t) * std::cos(t);
        const double sn = std::sin(t);
        m.x.push_back(-s.a * std::cos(t));
        m.yu.push_back(base - s.hu * std::pow(sn, s.pu));
        m.yl.push_back(base + s.hl * std::pow(sn, s.pl));
    }
    m.teeth_up = s.teeth_up;
    m.teeth_lo = s.teeth_lo;
    m.tongue = s.tongue;
    return m;
}

Mouth blend(const Mouth& a, const Mouth& b, double t) {
    Mouth m;
    for (std::size_t i = 0; i < a.x.size(); ++i) {
        m.x.push_back(lerp(a.x[i], b.x[i], t));
        m.yu.push_back(lerp(a.yu[i], b.yu[i], t));
        m.yl.push_back(lerp(a.yl[i], b.yl[i], t));
    }
    m.teeth_up = lerp(a.teeth_up, b.teeth_up, t);
    m.teeth_lo = lerp(a.teeth_lo, b.teeth_lo, t);
    m.tongue = lerp(a.tongue, b.tongue, t);
    return m;
}
}  // namespace

double Mouth::open() const {
    double g = 0;
    for (std::size_t i = 0; i < yu.size(); ++i) g = std::max(g, yl[i] - yu[i]);
    return g;
}

// Frame 31 gives p = 6 and step = 1, which is pair (1,3) at t = 0.4 and a blend weight of 0.376.
// Negative frames show shape 0; beyond 65 no pair matches and (0,1) is used.
Mouth mouth_frame(int frame) {
    if (frame < 6) return pure_mouth(std::max(frame, 0));
    // NOTE: pair P = (lo, hi) owns frames 6 + 4P .. 6 + 4P + 3, the first nearest lo; pairs run
    // (0,1), (0,2) .. (0,5), (1,2) .. (4,5).
    const int p = (frame - 6) / 4, step = (frame - 6) % 4;
    int lo = 0, hi = 1;
    for (int k = 0, i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j, ++k)
            if (k == p) lo = i, hi = j;
    const double t = (step + 1) / 5.0;
    return blend(pure_mouth(lo), pure_mouth(hi), t * t * (3 - 2 * t) * 0.5 + t * 0.5);
}

void mouth_path(cairo_t* cr, const Mouth& m, double ox, double oy) {
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < m.x.size(); ++i) cairo_line_to(cr, ox + m.x[i], oy + m.yu[i]);
    // The lower lip is walked backwards so the outline does not cross itself; testing before
    // decrementing keeps the unsigned index from wrapping.
    for (std::size_t i = m.x.size(); i-- > 0;) cairo_line_to(cr, ox + m.x[i], oy + m.yl[i]);
    cairo_close_path(cr);
}

}  // namespace bake::chr
