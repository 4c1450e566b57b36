// Rendering: sprite frames and font glyphs drawn with Cairo at texel resolution, turned into straight
// (un-premultiplied) RGBA and trimmed to their visible pixels, ready for the atlas.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bake.h"

namespace bake {

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, row-major, 4 bytes a texel
};

// One picture bound for the atlas: the visible part of a frame or glyph.
struct Cel {
    Image img;
    int tx = 0, ty = 0;           // where img sits inside the untrimmed canvas, texels
    int page = -1, x = 0, y = 0;  // placement on the atlas
};

// The canvas of a sprite frame in texels.
int canvas_w(const SpriteSpec& s);
int canvas_h(const SpriteSpec& s);

// Draws frame `frame` of `s`; throws std::runtime_error when the drawing fails.
Image render_frame(const SpriteSpec& s, int frame);

// Reads a Cairo ARGB32 surface into straight RGBA.
Image from_surface(cairo_surface_t* surface);

// Cuts away fully transparent borders (keeps at least one texel); without `trim` keeps everything.
Cel make_cel(Image img, bool trim);

struct GlyphCel {
    Cel cel;
    double pen_x = 0, pen_y = 0;  // the pen position inside the canvas, texels
    double advance = 0;
};
struct FontCels {
    std::vector<GlyphCel> glyphs;  // one per character of the set
    double line_height = 0;
    double ascent = 0;
};

// Renders every glyph of `f` (from one thread at a time); throws std::runtime_error when the font
// file cannot be used.
FontCels render_font(const FontSpec& f);

}  // namespace bake
