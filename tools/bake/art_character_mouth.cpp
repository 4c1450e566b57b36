// The mouth, in 66 frames (six shapes, then four in-betweens per pair of shapes, see
// art_character_geom): the half-mouth texture-coordinate map that stretches the skin around the
// opening, its shading in the lux image (cavity, outline, chin and dimples), and the teeth layer.
#include <algorithm>
#include <cmath>

#include "art_character_geom.h"
#include "paint.h"

namespace bake::chr {
namespace {

// Draws each mouth frame as three sprites: a texture-coordinate map, shading pixels and a teeth
// layer. Each draw callback passes its own frame number to mouth_frame, so equal frames of the
// three follow the same lip curves. Those curves are measured from the mouth's centre; the map
// takes face coordinates and subtracts kMouthY itself, while the other two move the canvas there
// first.
constexpr double kAreaX = 128, kAreaY = 54;  // the skin area the mouth map may move

// The skin around an open mouth is pulled from the closed mouth's place: a point near the lips
// shows what lay near the rest lips, fading to no change at the area's edge.
Rgba mouth_map(const Mouth& m, double dx, double dy, double px) {
    const double mx = dx, my = dy - kMouthY;
    const double e = (mx / kAreaX) * (mx / kAreaX) + (my / kAreaY) * (my / kAreaY);
    // Full opacity up to e = 0.9, then a fade to nothing at the ellipse's rim, e = 1.
    const double area = clamp01((1 - e) * 10);
    const double sil = clamp01(0.5 - (face_sdf(dx, dy) + 2) / px);
    // Half opacity falls 6 pixels below the bottom lid edge of frame 13, so the map leaves the
    // skin above that line alone.
    const double below = clamp01(0.5 + (dy - bot_edge(13, dx) - 6) / px);
    const double a = area * sil * below;
    if (a <= 0) return {};
    const std::size_t mid = m.x.size() / 2;
    const double w = std::pow(clamp01(1 - e), 1.5);
    // At the centre w is 1, so a half width of 80 gives sx = 60 / 80 = 0.75 and the point samples
    // skin nearer the middle line. At the rim w is 0 and sx is 1, so the map meets the unmoved
    // skin. The max guards the division.
    const double sx = 1 - w * (1 - 60 / std::max(m.half_width(), 1.0));
    // The 1.5 floor equals the rest lips' half height, so sy never exceeds 1: nearly closed lips
    // leave the rows alone, while a lip 15 pixels away gives 0.1 at the centre.
    const double hu = std::max(-m.yu[mid], 1.5), hl = std::max(m.yl[mid], 1.5);
    const double sy = 1 - w * (1 - 1.5 / (my < 0 ? hu : hl));
    const double ux = mx * sx, uy = my * sy + kMouthY;
    return map_texel(std::abs(ux) / 256, (uy + kCy) / 512, a);
}

// Sets the pen only; the caller strokes. The width follows the current scale, so 6 in
// mouth_shade's halved space comes out as 3 lux pixels.
void ink(cairo_t* cr, double width, double alpha = 1) {
    paint::rgb(cr, paint::kInk, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Lux pixels: the cavity, the outline and the soft shading around it, drawn at half size.
void mouth_shade(cairo_t* cr, const Mouth& m) {
    const std::size_t mid = m.x.size() / 2;
    const double a = m.half_width(), corner = m.yu.front();
    cairo_save(cr);
    cairo_translate(cr, kCx / 2, (kCy + kMouthY) / 2);
    cairo_scale(cr, 0.5, 0.5);
    cairo_save(cr);  // chin shadow under the lower lip
    cairo_translate(cr, 0, m.yl[mid] + 12);
    // The unit circle and its gradient are both stretched by this scale into a flat ellipse that
    // fades out at its rim; the 16 keeps it visible under a narrow mouth.
    cairo_scale(cr, std::max(a * 0.7, 16.0), 9);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.25, 0.08, 0.1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.08, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {  // dimples at the corners
        const double cx = side * (a + 7);
        cairo_move_to(cr, cx - side * 2, corner - 9);
        cairo_curve_to(cr, cx + side * 4, corner - 3, cx + side * 4, corner + 3, cx - side * 2, corner + 9);
        ink(cr, 4, 0.55);
        cairo_stroke(cr);
    }
    // Painted last, so the cavity covers whatever shadow or dimple ink reaches inside the lips.
    mouth_path(cr, m, 0, 0);
    cairo_set_source_rgb(cr, 0.22, 0.04, 0.07);
    cairo_fill_preserve(cr);
    ink(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void tooth_band(cairo_t* cr, const Mouth& m, double height, bool upper) {
    const double limit = m.half_width() - 6;
    std::vector<std::pair<double, double>> edge, lip;
    const std::size_t n = m.x.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (std::abs(m.x[i]) > limit) continue;
        const double t = M_PI * static_cast<double>(i) / static_cast<double>(n - 1);
        const double h = height * std::sqrt(std::sin(t));
        lip.push_back({m.x[i], upper ? m.yu[i] - 2 : m.yl[i] + 2});
        edge.push_back({m.x[i], upper ? m.yu[i] + h : m.yl[i] - h});
    }
    // Narrow mouths can leave no points inside the limit, and the gradient and gap code below
    // index into both lists.
    if (lip.size() < 2) return;
    cairo_new_sub_path(cr);
    for (auto& q : lip) cairo_line_to(cr, q.first, q.second);
    for (auto it = edge.rbegin(); it != edge.rend(); ++it) cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, lip[lip.size() / 2].second, 0, edge[edge.size() / 2].second);
    cairo_pattern_add_color_stop_rgb(g, upper ? 0.4 : 0, 1, 0.99, 0.94);
    cairo_pattern_add_color_stop_rgb(g, upper ? 1 : 0.6, 0.86, 0.84, 0.8);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    ink(cr, 3);
    cairo_stroke(cr);
    for (double x = -limit + 14; x < limit - 6; x += 15) {  // gaps between the teeth
        // Finds the last point left of x, which relies on the points running in increasing x.
        std::size_t i = 0;
        while (i + 1 < lip.size() && lip[i + 1].first < x) ++i;
        cairo_move_to(cr, x, lip[i].second);
        cairo_line_to(cr, x, edge[i].second);
        ink(cr, 2.5, 0.7);
        cairo_stroke(cr);
    }
}

// Layers from back to front: cavity, tongue and lower teeth clipped to the mouth, the outline,
// then the upper teeth unclipped over it.
void teeth(cairo_t* cr, const Mouth& m, double ox, double oy) {
    const std::size_t mid = m.x.size() / 2;
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    mouth_path(cr, m, 0, 0);
    // The extra 1 keeps the gradient's ends apart when the lips touch.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, m.yu[mid], 0, m.yl[mid] + 1);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.05, 0.14);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.02, 0.07);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_save(cr);
    cairo_clip(cr);
    if (m.tongue > 0.5) {
        cairo_save(cr);
        cairo_translate(cr, 0, m.yl[mid] - m.tongue * 0.35);
        cairo_scale(cr, std::min(m.half_width() * 0.62, 34.0), m.tongue + 4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the outline keeps the ellipse's path but drops the stretch, so the ink
        // has an even width.
        cairo_restore(cr);
        paint::fill_outline(cr, 0xF0647A, 3);
        const double ty = m.yl[mid] - m.tongue * 0.35;
        cairo_move_to(cr, 0, ty - m.tongue * 0.7);  // the tongue's middle groove and a wet shine
        cairo_line_to(cr, 0, ty + 2);
        ink(cr, 2.5, 0.45);
        cairo_stroke(cr);
        paint::shine(cr, -std::min(m.half_width() * 0.25, 12.0), ty - m.tongue * 0.45, 6, 3, 0.7);
    }
    if (m.teeth_lo > 0.5) tooth_band(cr, m, m.teeth_lo, false);
    cairo_restore(cr);
    mouth_path(cr, m, 0, 0);
    ink(cr, 5);
    cairo_stroke(cr);
    if (m.teeth_up > 0.5) {
        tooth_band(cr, m, m.teeth_up, true);
        // The upper teeth have just covered part of the outline, so the upper lip is inked again.
        for (std::size_t i = 0; i < m.x.size(); ++i) cairo_line_to(cr, m.x[i], m.yu[i]);
        ink(cr, 5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void add_mouth_art(Catalogue& c) {
    SpriteSpec map;
    map.name = "sRizadozezaMouth";
    map.frames = kMouthFrames;
    map.w = 136;
    map.h = 112;
    map.xorig = 4;
    map.yorig = -84;
    map.texel = 0.5;
    map.trim = false;
    map.draw = [](cairo_t* cr, int f, int w, int h) {
        const Mouth m = mouth_frame(f);
        // These offsets undo xorig and yorig, giving face coordinates; change them together.
        pixels(cr, w, h, [&m](double x, double y, double px) { return mouth_map(m, x - 4, y + 84, px); });
    };
    c.sprites.push_back(map);

    SpriteSpec lux;
    lux.name = "sRizadozezaMouthLux";
    lux.frames = kMouthFrames;
    lux.w = lux.h = 256;
    lux.xorig = kCx / 2;
    lux.draw = [](cairo_t* cr, int f, int, int) { mouth_shade(cr, mouth_frame(f)); };
    c.sprites.push_back(lux);

    SpriteSpec tee;
    tee.name = "sRizadozezaTeeth";
    tee.frames = kMouthFrames;
    tee.w = 260;
    tee.h = 130;
    tee.xorig = 130;
    tee.yorig = -76;
    // The 130 and 76 likewise mirror this sprite's origin.
    tee.draw = [](cairo_t* cr, int f, int, int) { teeth(cr, mouth_frame(f), 130, kMouthY - 76); };
    c.sprites.push_back(tee);
}

}  // namespace bake::chr
