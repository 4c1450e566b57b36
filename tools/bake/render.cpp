// Frame and glyph rendering for the atlas (see render.h).
#include "render.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>

#include "font_files.h"
#include "paint.h"

namespace bake {

// Turns sprite specs and font specs into trimmed straight-alpha pictures. A frame is drawn on a
// canvas sized in texels and read back by from_surface; make_cel cuts a picture down and records
// where the cut began. Glyphs take the same route inside render_glyph, after being measured on a 1
// x 1 probe surface. Font faces are opened once and shared by later calls, while surfaces and
// contexts live only as long as one picture needs them.
int canvas_w(const SpriteSpec& s) {
    // The small slack stops rounding noise from adding a texel: 50 * 1.1 comes out just above 55
    // and would round up to 56. Cairo canvases here are at least one texel wide.
    return std::max(1, static_cast<int>(std::ceil(s.w * s.texel - 1e-9)));
}
int canvas_h(const SpriteSpec& s) {
    return std::max(1, static_cast<int>(std::ceil(s.h * s.texel - 1e-9)));
}

Image from_surface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Image img;
    img.w = cairo_image_surface_get_width(surface);
    img.h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    img.rgba.resize(static_cast<std::size_t>(img.w) * img.h * 4);
    for (int y = 0; y < img.h; ++y) {
        // Reading whole 32-bit values keeps the shifts below right on either byte order. Rows
        // start a stride apart, which may exceed the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* out = img.rgba.data() + static_cast<std::size_t>(y) * img.w * 4;
        for (int x = 0; x < img.w; ++x, out += 4) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            // NOTE: Cairo stores premultiplied colour; the atlas holds straight colour for the shaders.
            auto un = [a](unsigned c) {
                // Divides the alpha back out, rounding to nearest: colour 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128. Clear texels become 0 instead of dividing by zero.
                return a ? static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a)) : 0;
            };
            out[0] = un((p >> 16) & 0xFF);
            out[1] = un((p >> 8) & 0xFF);
            out[2] = un(p & 0xFF);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return img;
}

namespace {
// Lets unique_ptr drop the Cairo reference on every way out, including the throws below.
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

SurfacePtr new_surface(int w, int h) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    // Cairo returns a surface in an error state rather than null, so the status is what tells a
    // failed canvas.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " canvas");
    return s;
}
}  // namespace

Image render_frame(const SpriteSpec& s, int frame) {
    SurfacePtr surface = new_surface(canvas_w(s), canvas_h(s));
    {
        ContextPtr cr(cairo_create(surface.get()));
        cairo_scale(cr.get(), s.texel, s.texel);
        s.draw(cr.get(), frame, s.w, s.h);
        // Cairo errors stick to the context and turn later calls into no-ops, so one check after
        // drawing catches a failure anywhere in it.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    return from_surface(surface.get());
}

Cel make_cel(Image img, bool trim) {
    Cel c;
    if (!trim) {
        c.img = std::move(img);
        return c;
    }
    // The box starts inside out, so the first visible texel sets all four edges. Columns 3 to 7
    // visible give tx 3 and width 5.
    int x0 = img.w, y0 = img.h, x1 = -1, y1 = -1;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.rgba[(static_cast<std::size_t>(y) * img.w + x) * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // Without this reset the empty box would have a negative width and height. A space glyph ends
    // up here.
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;  // nothing visible: keep one clear texel
    c.tx = x0, c.ty = y0;
    c.img.w = x1 - x0 + 1, c.img.h = y1 - y0 + 1;
    c.img.rgba.resize(static_cast<std::size_t>(c.img.w) * c.img.h * 4);
    for (int y = 0; y < c.img.h; ++y)
        std::memcpy(c.img.rgba.data() + static_cast<std::size_t>(y) * c.img.w * 4,
                    img.rgba.data() + (static_cast<std::size_t>(y + y0) * img.w + x0) * 4,
                    static_cast<std::size_t>(c.img.w) * 4);
    return c;
}

namespace {
// NOTE: Cairo caches glyphs by FreeType face and keeps them after the face is released; a new face
// at a freed face's address would get the old font's glyphs. So faces live until the process ends.
struct FaceHolder {
    FT_Face face = nullptr;
    cairo_font_face_t* cairo = nullptr;
};

// Fonts that resolve to the same file and index share one face. The returned reference stays valid
// because map entries do not move and none is erased. The statics have no lock, hence the
// one-thread rule of render_font.
const FaceHolder& open_face(const FontSource& font) {
    static FT_Library lib = nullptr;
    static std::map<std::string, FaceHolder> faces;
    const fonts::FontFile file = fonts::find(font);
    const std::string key = file.path + "#" + std::to_string(file.index);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    if (!lib && FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType does not start");
    FaceHolder h;
    if (FT_New_Face(lib, file.path.c_str(), file.index, &h.face) != 0)
        throw std::runtime_error("cannot open font file " + file.path);
    h.cairo = cairo_ft_font_face_create_for_ft_face(h.face, 0);
    return faces.emplace(key, h).first->second;
}

// The probe and the drawing context must both be set up here, or the measured box would not match
// the drawn glyph. With hinting off, shapes and advances are not snapped to whole texels.
void set_font(cairo_t* cr, const FaceHolder& face, double size) {
    cairo_set_font_face(cr, face.cairo);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

GlyphCel render_glyph(const FontSpec& f, const FaceHolder& face, char ch, const cairo_font_extents_t& fe) {
    // Each character is one byte, so the set must be ASCII: a lone byte above 127 is not valid
    // UTF-8, and the status check below throws.
    const char text[2] = {ch, 0};
    const double o = f.outline, margin = 4;
    SurfacePtr probe = new_surface(1, 1);
    ContextPtr pc(cairo_create(probe.get()));
    set_font(pc.get(), face, f.size);
    cairo_text_extents_t te;
    cairo_text_extents(pc.get(), text, &te);
    const int w = static_cast<int>(std::ceil(te.width + 2 * (o + margin)));
    // Height comes from the font, not the glyph, so all glyphs of a font share one canvas height
    // and baseline. Width follows the ink: 20 wide with outline 3 gives 20 + 2 * 7 = 34.
    const int h = static_cast<int>(std::ceil(fe.ascent + fe.descent + 2 * (o + margin)));
    SurfacePtr surface = new_surface(std::max(w, 1), std::max(h, 1));
    GlyphCel g;
    // Cancels the glyph's left bearing, so its ink starts at o + margin. pen_y marks the top of
    // the line; the baseline lies fe.ascent below it.
    g.pen_x = o + margin - te.x_bearing;
    g.pen_y = o + margin;
    g.advance = te.x_advance;  // outlines of neighbours may overlap: the caption look
    {
        ContextPtr cr(cairo_create(surface.get()));
        set_font(cr.get(), face, f.size);
        cairo_move_to(cr.get(), g.pen_x, g.pen_y + fe.ascent);
        cairo_text_path(cr.get(), text);
        if (o > 0) {
            paint::rgb(cr.get(), f.line);
            cairo_set_line_width(cr.get(), 2 * o);
            cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr.get());
        }
        paint::rgb(cr.get(), f.fill);
        cairo_fill(cr.get());
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(std::string("cairo: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    g.cel = make_cel(from_surface(surface.get()), true);
    return g;
}
}  // namespace

FontCels render_font(const FontSpec& spec) {
    FontSpec f = spec;  // rendered at its stored resolution; the manifest's metrics are in texels
    f.size *= spec.texel;
    f.outline *= spec.texel;
    const FaceHolder& face = open_face(f.font);
    SurfacePtr probe = new_surface(1, 1);
    ContextPtr pc(cairo_create(probe.get()));
    set_font(pc.get(), face, f.size);
    cairo_font_extents_t fe;
    cairo_font_extents(pc.get(), &fe);
    FontCels out;
    out.ascent = fe.ascent;
    // The outline is added once, not for both sides: ascent 20, descent 5 and outline 2 give 27.
    // Glyphs are then appended in the order of f.chars, so index i belongs to character i.
    out.line_height = fe.ascent + fe.descent + f.outline;
    for (char ch : f.chars) out.glyphs.push_back(render_glyph(f, face, ch, fe));
    return out;
}

}  // namespace bake
