// Full-screen pattern art that the game stretches, tiles or feeds to shaders: the OMG light strips,
// the hacker code screen and its scanline tile, the shader bases and the burst/vignette/frame set
// (sPsyBack5). All of it is tinted in game, so it is painted in greys and white.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

// Crisp light bands widening out from the middle and drifting outwards, one band per loop of
// eight frames. The strip is stretched ~55x downwards, so each column is a vertical gradient only;
// values stay bright because the game multiplies them by the skin's colour.
void draw_omg(cairo_t* cr, int frame, int w, int h) {
    const double mid = w / 2.0;
    for (int x = 0; x < w; ++x) {
        double lit = 0;
        for (int k = 0; k < 4; ++k) {  // four samples per column smooth the band edges
            const double d = std::fabs(x + (k + 0.5) / 4 - mid) / mid;
            const double phase = 3.2 * std::pow(d, 0.8) - frame / 8.0;
            lit += (phase - std::floor(phase) < 0.5) ? 0.25 : 0;
        }
        const double d = std::fabs(x + 0.5 - mid) / mid;
        const double v = std::clamp(0.8 + 0.16 * lit + 0.1 * std::exp(-d * d * 12) - 0.1 * d * d, 0.0, 1.0);
        const std::uint32_t c = mix(0x000000, 0xFFFFFF, v), edge = mix(0x000000, 0xFFFFFF, v * 0.8);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        auto stop = [p](double at, std::uint32_t col) {
            cairo_pattern_add_color_stop_rgb(p, at, ((col >> 16) & 255) / 255.0, ((col >> 8) & 255) / 255.0,
                                             (col & 255) / 255.0);
        };
        stop(0, edge);
        stop(0.45, c);
        stop(1, edge);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, 0, 1, h);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
}

// A light in the middle and darkened edges over the strips.
void draw_omgw(cairo_t* cr, int, int w, int h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h * 0.42);
    cairo_scale(cr, w * 0.5, h * 0.5);
    cairo_pattern_t* v = cairo_pattern_create_radial(0, 0, 0.45, 0, 0, 1.45);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.5);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    paint::radial(cr, 0, 0, 0.7, 0xFFFFFF, 0.42, 0xFFFFFF, 0);
    cairo_restore(cr);
}

void draw_code(cairo_t* cr, int frame, int w, int h) {
    paint::rgb(cr, 0x010801);
    cairo_paint(cr);
    paint::select_font(cr, "DejaVu Sans Mono");
    cairo_set_font_size(cr, 11);
    static const char kGlyphs[] = "0123456789ABCDEF#$%&*+=<>?/ZOQX";
    const int cols = w / 12, rows = h / 12 + 1;
    const double loop = h + 96;  // a column's head wraps after this many pixels, exactly over 8 frames
    for (int c = 0; c < cols; ++c) {
        paint::Rng col(700 + c);
        const double base = col.range(0, loop), trail = col.range(60, 140);
        const int speed = 1 + (col.next() < 0.35);
        const double head = std::fmod(base + frame * loop * speed / 8.0, loop) - 48;
        for (int r = 0; r < rows; ++r) {
            const double y = r * 12 + 10, behind = head - y;
            double lit = behind < 0 ? 0 : 1 - behind / trail;
            if (behind < 0 && behind > -loop + trail) lit = 0;
            if (lit <= 0.02) lit = 0.14;  // the dim code stays faintly on screen
            paint::Rng g(c * 131 + r * 7 + (r + c + frame) / 3 * 977);
            const char ch[2] = {kGlyphs[static_cast<int>(g.next() * (sizeof(kGlyphs) - 1))], 0};
            const bool is_head = behind >= 0 && behind < 12;
            paint::rgb(cr, is_head ? 0xD8FFE0 : mix(0x000000, 0x39FF6A, lit));
            cairo_move_to(cr, c * 12 + 2, y);
            cairo_show_text(cr, ch);
        }
    }
}

// Scanlines that creep down a pixel per frame, with a faint phosphor glow above each.
void draw_code_tile(cairo_t* cr, int frame, int w, int h) {
    for (int y = frame % 4; y < h; y += 4) {
        cairo_rectangle(cr, 0, y, w, 1);
        paint::rgb(cr, 0x000000, 0.4);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, (y + 2) % h, w, 1);
        paint::rgb(cr, 0xFFFFFF, 0.1);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 0, 1, h);
    paint::rgb(cr, 0x000000, 0.18);
    cairo_fill(cr);
}

void stars(cairo_t* cr, int w, int h, int n, std::uint64_t seed) {
    paint::Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        const double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(0.5, 1.8);
        paint::rgb(cr, 0xFFFFFF, rng.range(0.4, 1));
        cairo_arc(cr, x, y, r, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void draw_interstellar_base(cairo_t* cr, int, int w, int h) {
    paint::radial(cr, w / 2.0, h / 2.0, w * 0.75, 0x707070, 1, 0x202020, 1);
    paint::Rng rng(4444);
    for (int i = 0; i < 26; ++i)
        glow(cr, rng.range(0, w), rng.range(0, h), rng.range(20, 70), 0xFFFFFF, rng.range(0.08, 0.22));
    cairo_save(cr);  // a spiral arm of dust
    cairo_translate(cr, w / 2.0, h / 2.0);
    for (int i = 0; i < 60; ++i) {
        const double t = i / 60.0, a = t * 4 * kPi, r = 10 + t * w * 0.45;
        glow(cr, r * std::cos(a), r * std::sin(a), 8 + 16 * t, 0xFFFFFF, 0.18);
    }
    cairo_restore(cr);
    stars(cr, w, h, 140, 4445);
}

void draw_go_base(cairo_t* cr, int, int w, int h) {
    paint::radial(cr, w / 2.0, h / 2.0, w * 0.75, 0xF0F0F0, 1, 0x8A8A8A, 1);
    const double r = 16, dx = r * std::sqrt(3.0);
    paint::rgb(cr, 0x000000, 0.14);
    cairo_set_line_width(cr, 2);
    for (int row = -1; row * r * 1.5 < h + r; ++row)
        for (int col = -1; col * dx < w + dx; ++col) {
            const double cx = col * dx + (row % 2 ? dx / 2 : 0), cy = row * r * 1.5;
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k)
                cairo_line_to(cr, cx + r * std::cos(deg(30 + 60 * k)), cy + r * std::sin(deg(30 + 60 * k)));
            cairo_close_path(cr);
        }
    cairo_stroke(cr);
    for (double rr : {40.0, 80.0, 120.0}) {
        cairo_arc(cr, w / 2.0, h / 2.0, rr, 0, 2 * kPi);
        paint::rgb(cr, 0xFFFFFF, 0.35);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

// The dark frame's rim: a thin solid border with a glow that fades within a few pixels. The share
// picture draws it over its whole 512 pixels and keeps its title lines 10 pixels from the edges,
// its captions and score further in, so the glow must be gone by then.
void draw_psy5_frame(cairo_t* cr, int w, int h) {
    constexpr double kBorder = 2, kCorner = 6, kFade = 1.5;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double sc = m.xx > 0 ? m.xx : 1;  // stored pixels per art pixel
    const int dw = static_cast<int>(std::lround(w * sc)), dh = static_cast<int>(std::lround(h * sc));
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, dw, dh);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    const double hx = w / 2.0 - kBorder - kCorner, hy = h / 2.0 - kBorder - kCorner;
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            // depth into the clear middle: the distance to the inner rounded rectangle, inside positive
            const double x = std::abs((i + 0.5) / sc - w / 2.0) - hx, y = std::abs((j + 0.5) / sc - h / 2.0) - hy;
            const double out = std::hypot(std::max(x, 0.0), std::max(y, 0.0)) + std::min(std::max(x, y), 0.0);
            const double depth = kCorner - out;
            const double a = depth > 0 ? 0.7 * std::exp(-depth / kFade) : 1.0;
            const auto v = static_cast<std::uint32_t>(std::lround(a * 255));
            reinterpret_cast<std::uint32_t*>(data + j * stride)[i] = v << 24 | v << 16 | v << 8 | v;
        }
    cairo_surface_mark_dirty(img);
    cairo_save(cr);
    cairo_scale(cr, 1 / sc, 1 / sc);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

// sPsyBack5: 0 an opaque ray burst, 1 a soft vignette, 2 a dark frame round the edges.
void draw_psy5(cairo_t* cr, int frame, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, corner = std::hypot(cx, cy);
    if (frame == 0) {
        paint::rgb(cr, 0xC8C8C8);
        cairo_paint(cr);
        paint::rgb(cr, 0xFFFFFF);
        for (int i = 0; i < 24; i += 2) {
            cairo_move_to(cr, cx, cy);
            cairo_arc(cr, cx, cy, corner + 4, 2 * kPi * i / 24, 2 * kPi * (i + 1) / 24);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        glow(cr, cx, cy, w * 0.45, 0xFFFFFF, 0.8);
        return;
    }
    if (frame == 2) return draw_psy5_frame(cr, w, h);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, w * 0.18, cx, cy, corner);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.9);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

void add_pattern_art(Catalogue& c) {
    c.sprites.push_back(sprite("sOMG", 8, 235, 18, 117.5, 9, draw_omg, false));
    c.sprites.push_back(sprite("sOMGW", 1, 235, 100, 117.5, 50, draw_omgw, false));
    c.sprites.push_back(sprite("sCode", 8, 180, 240, 90, 120, draw_code, false, 2));
    SpriteSpec tile = sprite("sCodeTile", 4, 24, 24, 0, 0, draw_code_tile, false);
    tile.extrude = true;  // repeated over the whole view
    c.sprites.push_back(tile);
    c.sprites.push_back(sprite("sPsyBack1", 1, 256, 256, 128, 128, draw_interstellar_base, false));
    c.sprites.push_back(sprite("sPsyBack2", 1, 256, 256, 128, 128, draw_go_base, false));
    c.sprites.push_back(sprite("sPsyBack5", 3, 198, 198, 99, 99, draw_psy5, false, 2));
}

}  // namespace bake::scr
