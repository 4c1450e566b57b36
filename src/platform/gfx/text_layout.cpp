// Sprite-font measuring; see text_layout.h for the rules both backends share.
#include "platform/gfx/text_layout.h"

namespace text_layout {

double line_width(const Font& font, std::string_view line) {
    double w = 0;
    for (char c : line) {
        const int gi = font.glyph_index(c);
        // A negative index means the font lacks the character, so it must be caught before the
        // cast, which would turn it into a huge subscript.
        w += gi < 0 ? font.space_advance() : font.glyphs[static_cast<std::size_t>(gi)].advance;
    }
    return w;
}

int line_count(std::string_view text) {
    // Starts at one because breaks separate lines: "a##b" gives 3, and empty text still counts as
    // one line.
    int n = 1;
    for (char c : text) n += c == '#';
    return n;
}

double width(const Font& font, std::string_view text) {
    double best = 0;
    std::size_t start = 0;
    // With "ab#", start goes 0, 3, 4: 3 equals the size and measures an empty last line, 4 ends
    // the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('#', start);
        if (end == std::string_view::npos) end = text.size();
        const double w = line_width(font, text.substr(start, end - start));
        if (w > best) best = w;
        start = end + 1;
    }
    return best;
}

double height(const Font& font, std::string_view text) {
    return line_count(text) * font.line_height;
}

}  // namespace text_layout
