// Things that stand in for or sit on the character as a whole: the white hacker mask drawn in its
// place, and the YOLO overlay (sunglasses, gold chain, backwards cap), both centred on the eye.
// The canvases are 512 square; the art fills part of them so it fits the character when scaled.
#include <cmath>

#include "art_character_geom.h"
#include "paint.h"

namespace bake::chr {
namespace {

using paint::fill_outline;

void stroke_ink(cairo_t* cr, double width, std::uint32_t colour = paint::kInk) {
    paint::rgb(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void mask_face(cairo_t* cr) {
    cairo_move_to(cr, 0, -168);
    cairo_curve_to(cr, 90, -168, 132, -110, 128, -30);
    cairo_curve_to(cr, 124, 60, 80, 140, 0, 168);
    cairo_curve_to(cr, -80, 140, -124, 60, -128, -30);
    cairo_curve_to(cr, -132, -110, -90, -168, 0, -168);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(-40, -60, 20, 0, 0, 190);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.8, 0.78);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke_ink(cr, 6);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * 64, 40, 28, 20);
        cairo_set_source_rgba(cr, 1, 0.45, 0.5, 0.45);
        cairo_fill(cr);
        cairo_move_to(cr, side * 100, -62);  // sharp raised brows
        cairo_line_to(cr, side * 62, -84);
        cairo_line_to(cr, side * 18, -58);
        stroke_ink(cr, 8);
        cairo_move_to(cr, side * 90, -34);  // slit eye holes
        cairo_curve_to(cr, side * 70, -60, side * 34, -54, side * 18, -32);
        cairo_curve_to(cr, side * 40, -16, side * 70, -14, side * 90, -34);
        cairo_close_path(cr);
        fill_outline(cr, 0x101010, 3);
    }
    cairo_move_to(cr, 0, -24);  // nose
    cairo_line_to(cr, -8, 28);
    cairo_line_to(cr, 6, 32);
    stroke_ink(cr, 4);
}

void mask_details(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {  // a thin pencil moustache with curled tips
        cairo_move_to(cr, 0, 44);
        cairo_curve_to(cr, side * 24, 34, side * 50, 40, side * 70, 44);
        cairo_curve_to(cr, side * 50, 50, side * 24, 50, 0, 52);
        cairo_close_path(cr);
        fill_outline(cr, paint::kInk, 2);
        cairo_move_to(cr, side * 68, 44);
        cairo_curve_to(cr, side * 86, 42, side * 90, 26, side * 78, 22);
        stroke_ink(cr, 4);
    }
    cairo_move_to(cr, -34, 92);  // a smirk
    cairo_curve_to(cr, -8, 100, 20, 96, 44, 80);
    stroke_ink(cr, 5);
    // Circuit traces on the forehead: the hacker's signature.
    const double traces[][4] = {{20, -150, 20, -110}, {20, -110, 60, -110},   {60, -110, 60, -130},
                                {40, -150, 40, -126}, {-30, -148, -30, -118}, {-30, -118, -64, -118}};
    for (const auto& t : traces) {
        cairo_move_to(cr, t[0], t[1]);
        cairo_line_to(cr, t[2], t[3]);
    }
    stroke_ink(cr, 4, 0x1FC85A);
    for (auto [x, y] : {std::pair{60.0, -130.0}, {40.0, -126.0}, {-64.0, -118.0}}) {
        ellipse(cr, x, y, 5, 5);
        fill_outline(cr, 0x7CFFAE, 2, 0x10803A);
    }
}

void shades(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 8, -32);
        cairo_line_to(cr, side * 134, -36);
        cairo_curve_to(cr, side * 134, 10, side * 120, 34, side * 80, 34);
        cairo_curve_to(cr, side * 40, 34, side * 12, 20, side * 8, -32);
        cairo_close_path(cr);
        fill_outline(cr, 0x141418, 6);
        cairo_move_to(cr, side * 40, -26);  // shine stripes
        cairo_line_to(cr, side * 62, -26);
        cairo_line_to(cr, side * 36, 20);
        cairo_line_to(cr, side * 24, 12);
        cairo_close_path(cr);
        cairo_move_to(cr, side * 76, -26);
        cairo_line_to(cr, side * 86, -26);
        cairo_line_to(cr, side * 62, 24);
        cairo_line_to(cr, side * 54, 22);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        cairo_fill(cr);
    }
    paint::rounded_rect(cr, -150, -44, 300, 16, 6);
    fill_outline(cr, 0x141418, 5);
}

void chain(cairo_t* cr) {
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0, x = -104 + 208 * t, y = 44 + 60 * std::sin(M_PI * t);
        ellipse(cr, x, y, i % 2 ? 9 : 6, i % 2 ? 6 : 9, std::atan2(std::cos(M_PI * t), 1));
        fill_outline(cr, 0xF6C432, 3);
    }
    ellipse(cr, 0, 124, 24, 24);
    fill_outline(cr, 0xFFD84A, 5);
    paint::text(cr, "$", "DejaVu Sans", 30, 0, 124, 0xB07A00, 0);
}

void cap(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, -112);
    cairo_rotate(cr, -0.14);
    cairo_move_to(cr, -92, 14);
    cairo_curve_to(cr, -92, -70, 92, -70, 92, 14);
    cairo_close_path(cr);
    fill_outline(cr, 0xE8202A, 6);
    cairo_move_to(cr, -26, 14);  // the strap opening shows: the cap is on backwards
    cairo_curve_to(cr, -26, -22, 26, -22, 26, 14);
    cairo_close_path(cr);
    fill_outline(cr, 0x2A0A0C, 4);
    paint::rounded_rect(cr, -34, 0, 68, 12, 4);
    fill_outline(cr, 0xB01018, 4);
    cairo_move_to(cr, 0, -50);
    cairo_line_to(cr, 0, 10);
    stroke_ink(cr, 3, 0xA0141C);
    ellipse(cr, 0, -52, 9, 6);
    fill_outline(cr, 0xE8202A, 4);
    cairo_restore(cr);
}

SpriteSpec centred(const char* name) {
    SpriteSpec s;
    s.name = name;
    s.w = s.h = 512;
    s.xorig = s.yorig = 256;
    return s;
}

}  // namespace

void add_mask_art(Catalogue& c) {
    SpriteSpec anon = centred("sAnon");
    anon.draw = [](cairo_t* cr, int, int, int) {
        cairo_translate(cr, 256, 256);
        cairo_scale(cr, 0.7, 0.7);  // drawn at 4 s it then covers the character's face
        mask_face(cr);
        mask_details(cr);
    };
    c.sprites.push_back(anon);
    SpriteSpec yolo = centred("sYOLO");
    // NOTE: drawn at 6 s over the character, whose eye spans about +-54 of these pixels, apex at
    // -97 and base at +55; over the flat triangle it is drawn at 4 s.
    yolo.draw = [](cairo_t* cr, int, int, int) {
        cairo_translate(cr, 256, 256);
        auto part = [cr](double y, double k, void (*draw)(cairo_t*)) {
            cairo_save(cr);
            cairo_translate(cr, 0, y);
            cairo_scale(cr, k, k);
            draw(cr);
            cairo_restore(cr);
        };
        part(18, 0.5, chain);
        part(-22, 0.55, cap);
        part(0, 0.42, shades);
    };
    c.sprites.push_back(yolo);
}

}  // namespace bake::chr
