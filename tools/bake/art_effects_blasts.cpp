// The frenzy's random apparitions: cartoon explosions that bloom and fade, the big corner blast,
// the turning frog, the badly drawn blue runner, and the man on the phone who turns to the camera.
#include <cmath>

#include "art_effects.h"
#include "paint.h"

namespace bake::fx {
namespace {

void sparks(cairo_t* cr, double cx, double cy, double reach, double size, int n, std::uint64_t seed) {
    paint::Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        const double a = rng.range(0, 2 * M_PI), d = reach * rng.range(0.6, 1.1);
        const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        limb(cr, x, y, x - std::cos(a) * size * 2, y - std::sin(a) * size * 2, size * 0.6, 0xFFD23F);
    }
}

void smoke(cairo_t* cr, double cx, double cy, double r, double alpha, std::uint64_t seed) {
    cloud(cr, cx, cy, r, 8, seed, 0x6B6B70, alpha, 4);
    cloud(cr, cx - r * 0.15, cy - r * 0.15, r * 0.6, 6, seed + 5, 0x8E8E94, alpha, 0);
}

void draw_explosion1(cairo_t* cr, int frame, int w, int h) {
    const double t = frame / 20.0, cx = w / 2.0, cy = h / 2.0;
    if (frame <= 4) {
        const double r = lerp(10, 60, frame / 4.0);
        paint::rgb(cr, 0xFFFFFF, 1 - frame / 5.0);
        cairo_set_line_width(cr, 10 * (1 - frame / 5.0) + 1);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    const double fire_r = track({{0, 12}, {0.25, 50}, {0.55, 46}, {0.8, 20}, {1, 0}}, t);
    const double smoke_r = track({{0.2, 0}, {0.5, 40}, {1, 58}}, t);
    const double smoke_a = track({{0.2, 0}, {0.45, 1}, {0.75, 0.8}, {1, 0.15}}, t);
    if (smoke_r > 1) smoke(cr, cx, cy - t * 14, smoke_r, smoke_a, 31);
    // One blast shape that grows and slowly turns, so the bloom never jumps between frames.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, frame * 0.06);
    fireball(cr, 0, 0, fire_r, 17, track({{0, 1}, {0.6, 0.5}, {0.9, 0}}, t));
    cairo_restore(cr);
    if (frame < 12) sparks(cr, cx, cy, lerp(20, 62, t * 1.7), 4 * (1 - t), 9, 5);
    paint::fade_edges(cr, "LTRB", 8);  // the first flashes bloom past the frame
}

// The corner blast blooms from the frame's bottom-left corner (the screen's top corner once placed).
void draw_explosion2(cairo_t* cr, int frame, int w, int h) {
    const double t = frame / 24.0;
    const double grow = track({{0, 0.15}, {0.3, 1}, {1, 1.12}}, t);
    const double heat = track({{0, 1}, {0.35, 0.9}, {0.75, 0.2}, {1, 0}}, t);
    const double fade = track({{0.6, 1}, {1, 0.12}}, t);
    const double smoke_a = track({{0.15, 0}, {0.45, 1}, {0.8, 0.9}, {1, 0.35}}, t);
    cairo_push_group(cr);
    smoke(cr, 70, h - 90, 120 * grow, smoke_a, 61);
    smoke(cr, 20, h - 150, 80 * grow, smoke_a, 62);
    if (heat > 0.02) {
        fireball(cr, 40, h - 40, 130 * grow * (0.6 + 0.4 * heat), 43, heat);
        fireball(cr, 120, h - 30, 60 * grow * heat, 44, heat);
        fireball(cr, 20, h - 130, 70 * grow * heat, 45, heat);
    }
    if (frame < 14) sparks(cr, 30, h - 30, 150 * grow, 7 * (1 - t), 14, 9);
    if (frame <= 3) {
        paint::rgb(cr, 0xFFFFFF, 0.9 - frame * 0.25);
        cairo_arc(cr, 0, h, 60 + frame * 40, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
    (void)w;
    // NOTE: the frame's left and bottom lie on the screen's corner; the other two sides are mid-screen.
    paint::fade_edges(cr, "TR", 36);
}

// The frog turns round on the spot: its face slides across the head and the back shows half the time.
void draw_frog(cairo_t* cr, int frame, int w, int h) {
    const double turn = 2 * M_PI * frame / 8.0;
    const double sx = std::cos(turn), side = std::sin(turn);
    const double cx = w / 2.0, cy = h / 2.0 + 8;
    const double hop = std::fabs(std::sin(turn)) * 5;
    cairo_save(cr);
    cairo_translate(cr, 0, -hop);
    for (int k : {-1, 1}) blob(cr, cx + k * 40 * std::fabs(sx) + side * 10, cy + 34, 18, 10, 0x3E9E2E);
    blob(cr, cx, cy + 10, 46, 34, 0x4CBB3A);
    blob(cr, cx, cy - 12, 50 - 4 * std::fabs(side), 34, 0x5ACB44);
    if (sx > -0.2) {
        for (int k : {-1, 1}) {
            const double ex = cx + (k * 26) * std::fabs(sx) + side * 26;
            blob(cr, ex, cy - 40, 17 * (0.6 + 0.4 * std::fabs(sx)) + 3, 17, 0x5ACB44);
            eye(cr, ex, cy - 40, 12, side * 0.6, 0.1);
        }
        cairo_save(cr);
        cairo_translate(cr, cx + side * 28, cy - 6);
        cairo_scale(cr, 0.3 + 0.7 * std::fabs(sx), 1);
        cairo_arc(cr, 0, -8, 30, deg(30), deg(150));
        paint::rgb(cr, paint::kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        blob(cr, 8, 19, 9, 6, 0xFF6F8A, 3);
        cairo_restore(cr);
    } else {
        // From behind: the eyes' domes on top, the folded hind legs at the sides and a darker saddle
        // down the back read as a frog (small spots on a plain blob read as a pickle).
        for (int k : {-1, 1}) {
            const double ex = cx + (k * 26) * std::fabs(sx) - side * 20;
            blob(cr, ex, cy - 38, 17 * (0.6 + 0.4 * std::fabs(sx)) + 3, 16, 0x4CBB3A);
            blob(cr, cx + k * 42 * std::fabs(sx) - side * 6, cy + 16, 14, 20, 0x3E9E2E);
        }
        cairo_save(cr);
        cairo_translate(cr, cx - side * 14, cy - 2);
        cairo_scale(cr, 0.35 + 0.45 * std::fabs(sx), 1);
        ellipse(cr, 0, 0, 30, 26);
        paint::rgb(cr, 0x2F7F22, 0.85);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    paint::shine(cr, cx - 18, cy - 26, 16, 7, 0.45);
    cairo_restore(cr);
}

void draw_sanic(cairo_t* cr, int, int w, int h) {
    const double cx = w * 0.53, cy = h * 0.45;
    paint::rgb(cr, 0xFFFFFF, 0.8);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 5; ++i) {
        cairo_move_to(cr, 8 + i * 6, cy - 50 + i * 28);
        cairo_line_to(cr, cx - 90 + (i % 2) * 20, cy - 50 + i * 28);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 30, cy - 60);
    cairo_line_to(cr, cx - 120, cy - 70);
    cairo_line_to(cr, cx - 60, cy - 25);
    cairo_line_to(cr, cx - 128, cy - 5);
    cairo_line_to(cr, cx - 60, cy + 20);
    cairo_line_to(cr, cx - 115, cy + 60);
    cairo_line_to(cr, cx - 20, cy + 40);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x1F5FE0);
    for (int k = 0; k < 2; ++k) {
        const double lx = cx - 10 + k * 40, ly = cy + 95;
        cairo_set_line_width(cr, 5);
        paint::rgb(cr, paint::kInk);
        ellipse(cr, lx, ly - 10, 22, 18);
        cairo_stroke(cr);
        blob(cr, lx + 20, ly + 6 - k * 10, 26, 13, 0xFF5522);
        cairo_rectangle(cr, lx + 8, ly + 2 - k * 10, 26, 4);
        paint::rgb(cr, 0xFFFFFF);
        cairo_fill(cr);
    }
    blob(cr, cx, cy, 62, 58, 0x2468F0);
    blob(cr, cx + 30, cy + 22, 36, 26, 0xF2C38E);
    blob(cr, cx + 22, cy - 18, 22, 30, 0xFFFFFF);
    blob(cr, cx + 52, cy - 14, 14, 24, 0xFFFFFF);
    blob(cr, cx + 30, cy - 10, 8, 12, paint::kInk, 0);
    blob(cr, cx + 56, cy - 8, 5, 8, paint::kInk, 0);
    blob(cr, cx + 64, cy + 8, 9, 7, paint::kInk, 0);
    cairo_move_to(cr, cx + 12, cy + 26);
    cairo_curve_to(cr, cx + 30, cy + 44, cx + 50, cy + 40, cx + 62, cy + 26);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    limb(cr, cx + 40, cy + 40, cx + 96, cy + 10, 12, 0x2468F0);
    blob(cr, cx + 100, cy + 8, 13, 13, 0xFFFFFF);
}

// The man's face: `side` 1 is his profile facing right, 0 full front; the features slide across.
void phone_man_face(cairo_t* cr, double hx, double hy, double side) {
    const double turn = 1 - side;
    blob(cr, hx, hy, 22, 27, 0xE0A878, 3);
    cairo_save(cr);
    cairo_arc(cr, hx, hy, 22, 0, 2 * M_PI);
    cairo_clip(cr);
    blob(cr, hx - 10 * side, hy - 20, 28, 14, 0x3B2414, 0);
    cairo_restore(cr);
    const double fx = hx + 14 * side;
    for (int k : {-1, 1}) {
        if (k < 0 && turn < 0.3) continue;
        const double ex = fx + k * 8 * (0.35 + 0.65 * turn);
        eye(cr, ex, hy - 2, 4.2, side * 0.8, 0);
        cairo_move_to(cr, ex - 5, hy - 9 - turn * 2);
        cairo_line_to(cr, ex + 5, hy - 9 + k * turn * 1.5);
    }
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, fx + 2 * side, hy + 1);
    cairo_line_to(cr, fx + 6 * side, hy + 8);
    cairo_line_to(cr, fx + side, hy + 9);
    cairo_move_to(cr, fx - 4, hy + 15 + turn);
    cairo_line_to(cr, fx + 5, hy + 15);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The man with the phone turns from profile to stare into the camera while the camera pushes in.
void draw_wrong_numba(cairo_t* cr, int frame, int w, int h) {
    const double t = frame / 14.0;
    const double turn = track({{0.1, 0}, {0.6, 1}}, t);
    const double zoom = track({{0, 1}, {0.5, 1.05}, {1, 1.35}}, t);
    paint::rgb(cr, 0x3A3550);
    cairo_paint(cr);
    cairo_rectangle(cr, 8, 10, 26, 34);
    paint::fill_outline(cr, 0x7FA8D8, 2);
    cairo_translate(cr, w / 2.0, h * 0.55);
    cairo_scale(cr, zoom, zoom);
    cairo_translate(cr, -w / 2.0, -h * 0.55);
    const double hx = w / 2.0, hy = 56;
    // The neck runs from under the head into the shoulders: drawn first, both overlap its ends.
    limb(cr, hx, hy + 18, hx, hy + 46, 16, 0xE0A878);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, h + 4);
    cairo_curve_to(cr, 10, 86, 72, 86, 76, h + 4);
    paint::fill_outline(cr, 0x6B7F99, 3);
    phone_man_face(cr, hx, hy, 1 - turn);
    const double px = hx - 20, py = hy + 2;
    limb(cr, hx - 24, h - 10, px - 4, py + 12, 12, 0x6B7F99);
    cairo_rectangle(cr, px - 5, py - 12, 8, 22);
    paint::fill_outline(cr, 0x222222, 2);
    blob(cr, px - 3, py + 8, 6, 6, 0xE0A878, 2);
}

}  // namespace

void add_blast_art(Catalogue& c) {
    c.sprites.push_back(sprite("sExplosion1", 21, 128, 128, 64, 64, draw_explosion1));
    c.sprites.push_back(sprite("sExplosion2", 25, 168, 200, 0, 200, draw_explosion2, 1.85));
    c.sprites.push_back(sprite("sFrog", 8, 128, 128, 64, 64, draw_frog));
    c.sprites.push_back(sprite("sSanic", 1, 256, 256, 128, 128, draw_sanic, 1.2));
    c.sprites.push_back(sprite("sWrongNumba", 15, 82, 130, 41, 65, draw_wrong_numba, 3.9));
}

}  // namespace bake::fx
