// The sprite fonts, the caption font, the tap marker and the text path. The sprite fonts are white
// glyphs with a thick dark outline so the game can tint them; fontImpact is plain, the caller outlines it.
#include <cmath>

#include "bake.h"
#include "font_files.h"
#include "inventory.h"
#include "paint.h"

namespace bake {
namespace {

void add_fonts(Catalogue& c) {
    const std::string zoq(inventory::kZoqChars);
    // Pixel sizes at text scale 1: "WARNING" at scale 4 spans about 5/6 of the 1536-wide layout.
    c.fonts.push_back({"ZOQfont", zoq, fonts::kCondensedBold, 64, 5.5, 0xFFFFFF, paint::kInk});
    c.fonts.push_back({"ZOQsmallfont", zoq, fonts::kCondensedBold, 40, 3.5, 0xFFFFFF, paint::kInk});
    c.fonts.push_back({"ZOQsharefont", "0123456789.", fonts::kSansBold, 72, 5, 0xFFFFFF, paint::kInk});
    // The big captions draw it at 4 * s (1.5625 on 600 x 1000): baked that much finer, they show 1:1.
    c.fonts.push_back(
        {"fontImpact", std::string(inventory::kImpactChars), fonts::kBebas, 72, 0, 0xFFFFFF, paint::kInk, 1.6});
}

// The tap marker: a white ring with a cross through it, outlined, drawn twice its size by the game.
void draw_cross(cairo_t* cr, int, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        paint::rgb(cr, pass ? 0xFFFFFF : paint::kInk);
        cairo_set_line_width(cr, pass ? 4 : 9);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 14, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int k = 0; k < 4; ++k) {
            const double a = M_PI / 4 + k * M_PI / 2;
            cairo_move_to(cr, cx + 6 * std::cos(a), cy + 6 * std::sin(a));
            cairo_line_to(cr, cx + 20 * std::cos(a), cy + 20 * std::sin(a));
        }
        cairo_stroke(cr);
    }
    paint::rgb(cr, 0xFFE14D);
    cairo_arc(cr, cx, cy, 3.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A figure of eight, 192 x 80, centred on the origin and starting there: start-up scales it about
// its centre, the multiplier captions drift by half of it around their slot, and a floating caption
// that follows it from where it stands starts without a jump.
PathSpec text_path() {
    PathSpec p{"pathText", true, true, {}};
    constexpr int kPoints = 16;
    for (int i = 0; i < kPoints; ++i) {
        const double a = 2 * M_PI * i / kPoints;
        p.points.emplace_back(96 * std::sin(a), -40 * std::sin(2 * a));
    }
    return p;
}

}  // namespace

void add_fonts_and_paths(Catalogue& c) {
    add_fonts(c);
    SpriteSpec cross;
    cross.name = "sCross";
    cross.w = cross.h = 48;
    cross.xorig = cross.yorig = 24;
    cross.draw = draw_cross;
    c.sprites.push_back(std::move(cross));
    c.paths.push_back(text_path());
}

}  // namespace bake
