// GlesRenderer drawing: every sprite, glyph and shape becomes quads for the batcher. Angles turn
// counter-clockwise on screen with y downward; scales may be negative to mirror.
#include <algorithm>
#include <cmath>

#include "platform/gfx/gles/gles_renderer.h"
#include "platform/gfx/text_layout.h"

namespace {
// Radians in one degree, so a rotation of 180 becomes pi.
constexpr double deg = 3.14159265358979323846 / 180.0;
// A chord of a 64-sided outline strays from the true circle by at most r * (1 - cos(pi/64)), about
// 0.12 units at r = 100.
constexpr int circle_sides = 64;
}  // namespace

// Scales a local point first, then turns it, then moves it to (x, y). With unit scales and rot =
// 90, s is 1 and c is 0, so the local point (1, 0) lands at (0, -1) from (x, y): above it, as y
// grows downward.
GlesRenderer::Affine GlesRenderer::placement(double x, double y, double xs, double ys, double rot) {
    double c = 1, s = 0;
    if (rot != 0) c = std::cos(rot * deg), s = std::sin(rot * deg);
    return {float(c * xs), float(s * ys), float(x), float(-s * xs), float(c * ys), float(y)};
}

// Colours leave here premultiplied, which the blend factors in apply_state expect (GL_ONE for the
// source). At alpha 0.5 a channel of 200 becomes 100 and the alpha byte 128. Alpha must stay in
// the top byte: flush_batch takes a quad for the opaque pass only when that byte is 255.
std::uint32_t GlesRenderer::pack(Colour c, double alpha) {
    const double k = alpha >= 0 && alpha <= 1 ? alpha : alpha > 1 ? 1 : 0;  // NaN counts as 0
    const auto ch = [k](int v) { return static_cast<std::uint32_t>(v * k + 0.5); };
    const auto a8 = static_cast<std::uint32_t>(k * 255 + 0.5);
    return ch(colour_r(c)) | ch(colour_g(c)) << 8 | ch(colour_b(c)) << 16 | a8 << 24;
}

// The key is taken from the state current at this call, and a change of it flushes the quads
// before. The reserved vertices are filled at once because the next reservation may send them off.
void GlesRenderer::quad(int texture, const Affine& m, const float box[4], const float uv[4], std::uint32_t rgba) {
    Vertex* v = reserve_quads(key(texture), 1);
    emit_quad(v, m, box[0], box[1], box[2], box[3], uv[0], uv[1], uv[2], uv[3], rgba);
}

// Gives the trimmed frame's rectangle relative to the sprite's origin, and its place on the page
// as 0..1 coordinates. False means there is nothing to draw, and box and uv are then left unset.
bool GlesRenderer::frame_box(const Sprite& spr, const Frame& f, float box[4], float uv[4]) const {
    if (spr.placeholder || f.page < 0 || f.w <= 0 || f.h <= 0) return false;
    // Stored pixels per sprite unit: a frame 128 pixels wide at texel 2 covers 64 units. The
    // offsets ox and oy are already in units, so they are not divided.
    const double texel = spr.texel > 0 ? spr.texel : 1;
    box[0] = float(f.ox - spr.xorig), box[1] = float(f.oy - spr.yorig);
    box[2] = float(box[0] + f.w / texel), box[3] = float(box[1] + f.h / texel);
    // This looks up sizes only and loads nothing. A page outside the list is drawn with the white
    // texel, so its unscaled coordinates do no harm.
    const Texture* t = texture_info(f.page);
    const float iw = t ? t->inv_w : 1, ih = t ? t->inv_h : 1;
    uv[0] = f.x * iw, uv[1] = f.y * ih, uv[2] = (f.x + f.w) * iw, uv[3] = (f.y + f.h) * ih;
    return true;
}

void GlesRenderer::draw_sprite(const Sprite& spr, double frame, double x, double y, double xscale, double yscale,
                               double rot, Colour tint, double alpha) {
    const Frame& f = spr.frame(frame);
    float box[4], uv[4];
    if (!frame_box(spr, f, box, uv)) return;
    quad(f.page, placement(x, y, xscale, yscale, rot), box, uv, pack(tint, alpha));
}

void GlesRenderer::draw_sprite_part(const Sprite& spr, double frame, double left, double top, double w, double h,
                                    double x, double y, double xscale, double yscale, Colour tint, double alpha) {
    const Frame& f = spr.frame(frame);
    float fb[4], fuv[4];
    // Written as a negated test so that a NaN size is turned away too.
    if (!(w > 0 && h > 0) || !frame_box(spr, f, fb, fuv)) return;
    // The part in frame pixels, cut to the trimmed rectangle that really holds texels.
    const double tx0 = f.ox, ty0 = f.oy, tx1 = fb[2] - fb[0] + f.ox, ty1 = fb[3] - fb[1] + f.oy;
    // With texels from 10 to 40 across and a part at left = 20, w = 50, the cut runs from 20 to
    // 40. The box is then 0 to 20, and u goes from a third of the frame's width to its right edge.
    const double x0 = std::max(left, tx0), y0 = std::max(top, ty0);
    const double x1 = std::min(left + w, tx1), y1 = std::min(top + h, ty1);
    if (x1 <= x0 || y1 <= y0) {
        Vertex* v = reserve_quads(key(f.page), 1);  // nothing visible, but counted like the recorder
        emit_quad(v, Affine{}, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        return;
    }
    const auto lerp = [](float a, float b, double k) { return float(a + (b - a) * k); };
    // Measured from the part's own corner, not the sprite's origin, so (x, y) is where the uncut
    // part's top left lands and trimmed margins keep their room.
    const float box[4] = {float(x0 - left), float(y0 - top), float(x1 - left), float(y1 - top)};
    const float uv[4] = {lerp(fuv[0], fuv[2], (x0 - tx0) / (tx1 - tx0)), lerp(fuv[1], fuv[3], (y0 - ty0) / (ty1 - ty0)),
                         lerp(fuv[0], fuv[2], (x1 - tx0) / (tx1 - tx0)),
                         lerp(fuv[1], fuv[3], (y1 - ty0) / (ty1 - ty0))};
    quad(f.page, placement(x, y, xscale, yscale, 0), box, uv, pack(tint, alpha));
}

void GlesRenderer::draw_sprite_tiled(const Sprite& spr, double frame, double x, double y, double xscale, double yscale,
                                     Colour tint, double alpha) {
    const Frame& f = spr.frame(frame);
    float box[4], uv[4];
    if (!frame_box(spr, f, box, uv)) return;
    // The area to fill follows where the quads will land: the surface on top of the target stack
    // if there is one, else the whole frame for the overlay, else what the view shows of the
    // world.
    AreaRect area{0, 0, double(w_), double(h_)};
    if (!targets_.empty())
        area = {0, 0, double(surface_width(targets_.back())), double(surface_height(targets_.back()))};
    else if (!in_overlay_)
        area = view_area(view_);
    // A negative scale swaps the edges, so the smaller one is taken. With w = 100, xorig = 20 and
    // xscale = -1 the edges are 20 and -80, and left is -80. The untrimmed size sets the spacing,
    // so trimming a frame does not draw its tiles closer together.
    const double left = std::min(-spr.xorig * xscale, (spr.w - spr.xorig) * xscale);
    const double top = std::min(-spr.yorig * yscale, (spr.h - spr.yorig) * yscale);
    const double tw = std::abs(spr.w * xscale), th = std::abs(spr.h * yscale);
    const TileRange r = tile_range(area, x, y, left, top, tw, th);
    const std::uint32_t rgba = pack(tint, alpha);
    Affine m = placement(0, 0, xscale, yscale, 0);
    for (long j = r.j0; j <= r.j1; ++j)
        for (long i = r.i0; i <= r.i1; ++i) {
            // Each position is worked out from its index in double, so rounding does not add up
            // across the tiles.
            m.c = float(x + static_cast<double>(i) * tw), m.f = float(y + static_cast<double>(j) * th);
            quad(f.page, m, box, uv, rgba);
        }
}

// Covers the trimmed frame only, and neither loads the page nor marks it as drawn. All zeros when
// the frame has no page in the list.
TexRect GlesRenderer::sprite_uvs(const Sprite& spr, double frame) const {
    const Frame& f = spr.frame(frame);
    const Texture* t = texture_info(f.page);
    if (!t) return {0, 0, 0, 0};
    return {f.x * double(t->inv_w), f.y * double(t->inv_h), (f.x + f.w) * double(t->inv_w),
            (f.y + f.h) * double(t->inv_h)};
}

// ---- shapes: on a white texel; a fan packs two of its triangles into each quad ----
void GlesRenderer::draw_rectangle(double x1, double y1, double x2, double y2, Colour c, double alpha) {
    // The corners may come in either order.
    const float box[4] = {float(std::min(x1, x2)), float(std::min(y1, y2)), float(std::max(x1, x2)),
                          float(std::max(y1, y2))};
    const float uv[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    quad(BatchKey::tex_none, Affine{}, box, uv, pack(c, alpha));
}

void GlesRenderer::draw_circle(double x, double y, double r, Colour c, double alpha) {
    // The centre and 65 rim points, the last repeating the first to close the outline: 64
    // triangles in 32 quads.
    Point2 pts[circle_sides + 2];
    pts[0] = {x, y};
    for (int i = 0; i <= circle_sides; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / circle_sides;
        pts[i + 1] = {x + r * std::cos(a), y + r * std::sin(a)};
    }
    draw_triangle_fan(std::span<const Point2>(pts, circle_sides + 2), c, alpha);
}

void GlesRenderer::draw_triangle_fan(std::span<const Point2> pts, Colour c, double alpha) {
    if (pts.size() < 3) return;
    const int tris = static_cast<int>(pts.size()) - 2;
    const std::uint32_t rgba = pack(c, alpha);
    // Five points make three triangles in two quads: (0,1,2) with (2,3,0), then (0,3,4) alone. For
    // an odd last one, v[3] stays the copy of v[2] that emit_triangle wrote, so the quad's second
    // half has no area.
    for (int i = 0; i < tris; i += 2) {
        Vertex* v = reserve_quads(key(BatchKey::tex_none), 1);
        const std::size_t k = static_cast<std::size_t>(i) + 1;
        emit_triangle(v, pts[0], pts[k], pts[k + 1], rgba);
        if (i + 1 < tris) v[3] = {float(pts[k + 2].x), float(pts[k + 2].y), 0.5f, 0.5f, rgba};
        // NOTE: indices 0-1-2 and 2-3-0 make (centre, k, k+1) and (k+1, k+2, centre)
    }
}

void GlesRenderer::draw_triangles(std::span<const Point2> pts, Colour c, double alpha) {
    const std::uint32_t rgba = pack(c, alpha);
    // One or two points left over at the end are ignored. The test adds to i because subtracting 2
    // from an unsigned size below 2 would wrap round.
    for (std::size_t i = 0; i + 2 < pts.size(); i += 3)
        emit_triangle(reserve_quads(key(BatchKey::tex_none), 1), pts[i], pts[i + 1], pts[i + 2], rgba);
}

// ---- text ----
void GlesRenderer::draw_text(const Font& font, double x, double y, std::string_view text, double xscale, double yscale,
                             double rot, Colour c, double alpha, HAlign h, VAlign v) {
    if (font.page < 0) return;
    const Texture* t = texture_info(font.page);
    const float iw = t ? t->inv_w : 1, ih = t ? t->inv_h : 1;
    // One matrix serves the whole text: glyph positions are unscaled offsets from (x, y), so lines
    // and letters scale and turn together about that point.
    const Affine m = placement(x, y, xscale, yscale, rot);
    const std::uint32_t rgba = pack(c, alpha);
    text_layout::for_each_glyph(font, text, h, v, [&](const Glyph& g, double gx, double gy) {
        const float box[4] = {float(gx), float(gy), float(gx + g.w / font.texel), float(gy + g.h / font.texel)};
        const float uv[4] = {g.x * iw, g.y * ih, (g.x + g.w) * iw, (g.y + g.h) * ih};
        quad(font.page, m, box, uv, rgba);
    });
}

// Unscaled, as is the height: a caller drawing with xscale or yscale applies it to the result.
double GlesRenderer::text_width(const Font& font, std::string_view text) const {
    return text_layout::width(font, text);
}

double GlesRenderer::text_height(const Font& font, std::string_view text) const {
    return text_layout::height(font, text);
}
