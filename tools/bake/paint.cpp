// Paint helpers shared by all art (see paint.h).
#include "paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

#include "font_files.h"

namespace paint {

// Draws the shapes, glows and lettering that art is built from, straight onto the caller's Cairo
// context. rounded_rect and star_path only add to the current path; fill_outline and
// outlined_stroke paint that path and leave it empty. Emoji and outlined text are centred on their
// measured ink and restore the caller's state. Edge fading rewrites finished pixels instead, so it
// has to follow the drawing.
void rgb(cairo_t* cr, std::uint32_t c, double a) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, a);
}

void outlined_stroke(cairo_t* cr, std::uint32_t colour, double width, double outline, std::uint32_t ink) {
    rgb(cr, ink);
    // The wide ink stroke goes down first and keeps the path, so the second covers its middle:
    // width 6 over outline 10 leaves 2 of ink on each side.
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
    rgb(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fill_outline(cairo_t* cr, std::uint32_t fill, double line, std::uint32_t ink) {
    rgb(cr, fill);
    cairo_fill_preserve(cr);
    if (line > 0) {
        rgb(cr, ink);
        cairo_set_line_width(cr, line);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        // The fill kept the path, so without an outline it must be dropped here or it would join
        // the caller's next shape.
        cairo_new_path(cr);
    }
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps the corner arcs from overlapping: a 40 x 10 box asked for radius 8 gets 5, so its ends
    // become half circles. Cairo links consecutive arcs with straight lines, which form the sides.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void star_path(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between r_out and r_in: 5 points give 10 corners, 36 degrees apart.
        // The quarter turn taken off puts the first outer corner straight up when turn is 0.
        const double a = turn - M_PI / 2 + M_PI * i / points;
        const double r = (i % 2) ? r_in : r_out;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void radial(cairo_t* cr, double cx, double cy, double r, std::uint32_t inner, double a_in, std::uint32_t outer,
            double a_out) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    auto stop = [p](double at, std::uint32_t c, double a) {
        cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                          (c & 0xFF) / 255.0, a);
    };
    stop(0, inner, a_in);
    stop(1, outer, a_out);
    // The context holds its own reference to the pattern, so p can be destroyed below. The
    // gradient stays the source after the call; set a colour before drawing again.
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit circle and its gradient stretch together into the ellipse. Neither radius may be
    // zero: Cairo answers a singular scale with an error state.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

namespace {
cairo_font_face_t* emoji_face() {
    // NOTE: one face for the whole bake; FreeType and Cairo keep it alive until the process ends.
    static cairo_font_face_t* face = [] {
        static FT_Library lib = nullptr;
        static FT_Face ft = nullptr;
        const bake::fonts::FontFile file = bake::fonts::find(bake::fonts::kEmoji);
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
        if (FT_New_Face(lib, file.path.c_str(), file.index, &ft) != 0)
            throw std::runtime_error("cannot open font file " + file.path);
        return cairo_ft_font_face_create_for_ft_face(ft, FT_LOAD_COLOR);
    }();
    return face;
}
}  // namespace

void select_font(cairo_t* cr, const std::string& family, bool bold) {
    // Must come before Cairo's selection, which reports no missing family and lets fontconfig pick
    // a substitute.
    bake::fonts::by_family(family, bold);
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

void emoji(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, double angle) {
    cairo_font_face_t* face = emoji_face();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    // Puts the ink's centre on the origin, so the rotation turns the emoji about its middle: with
    // x_bearing 2 and width 20 the pen starts at -12 and the ink spans -10 to 10.
    cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

void text(cairo_t* cr, const std::string& utf8, const std::string& family, double size, double cx, double cy,
          std::uint32_t fill, double outline, std::uint32_t ink, bool bold) {
    cairo_save(cr);
    select_font(cr, family, bold);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, utf8.c_str(), &ext);
    cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, utf8.c_str());
    if (outline > 0) {
        rgb(cr, ink);
        // A stroke is centred on the path and the fill then hides its inner half, so outline 4
        // needs a stroke of 8 to show 4 outside.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    rgb(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fade_edges(cairo_t* cr, const char* sides, double margin) {
    cairo_surface_t* target = cairo_get_target(cr);
    // Pending drawing must reach the pixel memory before it is read directly; marking the surface
    // dirty at the end tells Cairo the pixels changed.
    cairo_surface_flush(target);
    const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    double sx = 1, sy = 1;  // texels per art pixel, from the canvas' transform
    cairo_user_to_device_distance(cr, &sx, &sy);
    const std::string s = sides;
    // Smoothstep: margin 10 and distance 5 give 0.25 * 2 = 0.5. Testing d >= m first keeps a zero
    // margin from ever dividing.
    auto ramp = [](double d, double m) { return d >= m ? 1.0 : d <= 0 ? 0.0 : (d / m) * (d / m) * (3 - 2 * d / m); };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            double k = 1;
            const double ax = (x + 0.5) / std::fabs(sx), ay = (y + 0.5) / std::fabs(sy);
            const double aw = w / std::fabs(sx), ah = h / std::fabs(sy);
            // Taking 1 off the distance clears the outermost art pixel fully. Sides multiply, so a
            // corner halfway into two fades keeps a quarter.
            if (s.find('L') != std::string::npos) k *= ramp(ax - 1, margin);
            if (s.find('R') != std::string::npos) k *= ramp(aw - ax - 1, margin);
            if (s.find('T') != std::string::npos) k *= ramp(ay - 1, margin);
            if (s.find('B') != std::string::npos) k *= ramp(ah - ay - 1, margin);
            if (k >= 1) continue;
            const std::uint32_t p = row[x];
            auto ch = [&](int shift) {
                // Pixels are premultiplied, so colour and alpha scale by the same k; the hue stays
                // and no colour channel ends up above alpha.
                return static_cast<std::uint32_t>(std::lround(((p >> shift) & 0xFF) * k)) << shift;
            };
            row[x] = ch(24) | ch(16) | ch(8) | ch(0);
        }
    }
    cairo_surface_mark_dirty(target);
}

}  // namespace paint
