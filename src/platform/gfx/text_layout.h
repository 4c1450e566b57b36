// Sprite-font text layout shared by every renderer backend, so that measured and drawn text agree:
// "#" breaks lines, a character outside the font's set advances like a space, glyphs are
// proportional with no extra spacing, and each line is aligned on its own.
#pragma once
#include <string_view>

#include "platform/assets/manifest.h"
#include "platform/gfx/renderer.h"

namespace text_layout {

// Width of one line (no "#" inside) at scale 1.
double line_width(const Font& font, std::string_view line);
int line_count(std::string_view text);
double width(const Font& font, std::string_view text);   // the widest line
double height(const Font& font, std::string_view text);  // lines x line height

// Calls f(glyph, left, top) for every visible glyph, positions at scale 1 relative to the text's
// anchor after alignment. Spaces and unknown characters produce no call.
template <class F>
void for_each_glyph(const Font& font, std::string_view text, HAlign h, VAlign v, F&& f) {
    const double total_h = height(font, text);
    double top = v == VAlign::top ? 0 : v == VAlign::middle ? -total_h / 2 : -total_h;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('#', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        const double lw = line_width(font, line);
        double pen = h == HAlign::left ? 0 : h == HAlign::centre ? -lw / 2 : -lw;
        for (char c : line) {
            const int gi = font.glyph_index(c);
            if (gi < 0) {
                pen += font.space_advance();
                continue;
            }
            const Glyph& g = font.glyphs[static_cast<std::size_t>(gi)];
            if (g.w > 0 && g.h > 0) f(g, pen + g.xoff, top + g.yoff);
            pen += g.advance;
        }
        top += font.line_height;
        start = end + 1;
    }
}

}  // namespace text_layout
