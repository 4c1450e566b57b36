// Two fighters: a round yellow bird in a bandana that swings an assault rifle up and sprays it (a
// loop the game plays back and forth), and a pro gamer in a headset punching at the screen with a
// flaming fist.
#include <cmath>

#include "art_effects.h"
#include "paint.h"

namespace bake::fx {
namespace {

constexpr std::uint32_t kBird = 0xFFD21F;

void poly(cairo_t* cr, std::initializer_list<Pt> pts) {
    cairo_new_sub_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, p.first, p.second);
    cairo_close_path(cr);
}

// An assault rifle along +x from its pistol grip at the origin.
void assault_rifle(cairo_t* cr) {
    poly(cr, {{-110, -10}, {-40, -14}, {-40, 10}, {-100, 30}, {-114, 28}});
    paint::fill_outline(cr, 0x6B4A2B);
    poly(cr, {{-44, -16}, {70, -16}, {70, 8}, {-44, 10}});
    paint::fill_outline(cr, 0x2B2F35);
    poly(cr, {{70, -12}, {150, -10}, {150, 0}, {70, 2}});
    paint::fill_outline(cr, 0x1E2125);
    poly(cr, {{148, -14}, {162, -14}, {162, 4}, {148, 4}});
    paint::fill_outline(cr, 0x1E2125);
    poly(cr, {{20, -24}, {62, -24}, {62, -16}, {20, -16}});
    paint::fill_outline(cr, 0x1E2125, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 8);
    cairo_curve_to(cr, 8, 40, 20, 58, 36, 66);
    cairo_line_to(cr, 52, 56);
    cairo_curve_to(cr, 36, 44, 28, 30, 28, 8);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x3A3F47);
    poly(cr, {{-30, 8}, {-14, 8}, {-10, 40}, {-26, 40}});
    paint::fill_outline(cr, 0x22252A);
    paint::shine(cr, 20, -8, 40, 3, 0.35);
}

// The bird's body, bandana, angry eyes and fat beak, centred at (cx, cy).
void bird(cairo_t* cr, double cx, double cy, int frame) {
    // Bandana tails flap behind the head.
    const double flap = std::sin(frame * 1.4);
    limb3(cr, {cx - 90, cy - 80}, {cx - 130, cy - 70 + 10 * flap}, {cx - 150, cy - 90 - 12 * flap}, 12, 0xD92B1A);
    limb3(cr, {cx - 90, cy - 76}, {cx - 124, cy - 50 - 8 * flap}, {cx - 146, cy - 56 + 10 * flap}, 10, 0xD92B1A);
    blob(cr, cx, cy, 124, 120, kBird, 5);
    blob(cr, cx + 10, cy + 60, 70, 40, 0xFFF0A0, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 108, cy - 58);
    cairo_curve_to(cr, cx - 60, cy - 96, cx + 60, cy - 96, cx + 108, cy - 58);
    cairo_line_to(cr, cx + 100, cy - 80);
    cairo_curve_to(cr, cx + 60, cy - 118, cx - 60, cy - 118, cx - 100, cy - 80);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0xD92B1A);
    eye(cr, cx + 26, cy - 40, 30, 0.5, 0.1, 0.25);
    eye(cr, cx - 30, cy - 36, 22, 0.6, 0.1, 0.3);
    limb(cr, cx - 52, cy - 66, cx - 8, cy - 54, 6, 0x8A5A00);
    limb(cr, cx + 2, cy - 56, cx + 54, cy - 74, 6, 0x8A5A00);
    paint::rounded_rect(cr, cx + 20, cy - 4, 96, 28, 14);
    paint::fill_outline(cr, 0xFF7A1A);
    paint::rounded_rect(cr, cx + 24, cy + 20, 84, 24, 12);
    paint::fill_outline(cr, 0xF05A10);
    paint::shine(cr, cx - 60, cy - 30, 26, 18, 0.5);
}

void shells(cairo_t* cr, double gx, double gy, int frame) {
    paint::Rng rng(900 + frame);
    for (int i = 0; i < 3; ++i) {
        const double d = 20 + i * 26 + rng.range(0, 10);
        cairo_save(cr);
        cairo_translate(cr, gx + 10 - d * 0.4, gy - 40 - d * 0.8 + i * i * 6);
        cairo_rotate(cr, rng.range(0, M_PI));
        cairo_rectangle(cr, -4, -8, 8, 16);
        paint::fill_outline(cr, 0xE0B040, 2.5);
        cairo_restore(cr);
    }
}

// Frames 0..2 swing the rifle up; from frame 3 it fires on every other frame.
void draw_brakkan(cairo_t* cr, int frame, int w, int h) {
    const double raise = smooth(frame / 3.0);
    const bool firing = frame >= 3;
    const bool flash = firing && frame % 2 == 1;
    const double kick = firing ? (flash ? 1 : 0.35) : 0;
    const double cx = w / 2.0 - 24, cy = h - 170 + kick * 3;
    bird(cr, cx, cy, frame);
    const double ang = deg(lerp(40, -8, raise) + (firing ? 2 * std::sin(frame * 2.3) - kick * 4 : 0));
    const double gx = cx - 40 - kick * 6, gy = cy + 88 - kick * 4;
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, ang);
    cairo_scale(cr, 0.85, 0.85);
    if (flash) muzzle_flash(cr, 164, -6, 36, 0, 500 + frame);
    assault_rifle(cr);
    cairo_restore(cr);
    // Wings grip the rifle: one on the grip, one under the barrel guard.
    blob(cr, gx + 2, gy + 8, 26, 18, 0xFFE680);
    blob(cr, gx + 68 * std::cos(ang), gy + 68 * std::sin(ang) + 8, 26, 16, 0xFFE680);
    if (firing) shells(cr, gx, gy, frame);
}

constexpr std::uint32_t kGamerSkin = 0xE2A878, kHoodie = 0x6A2FB5;

void gamer_head(cairo_t* cr) {
    constexpr std::uint32_t skin = kGamerSkin;
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 300);
    cairo_curve_to(cr, 20, 190, 210, 180, 230, 300);
    cairo_close_path(cr);
    paint::fill_outline(cr, kHoodie);
    limb(cr, 116, 196, 116, 230, 30, skin);
    // Headset band and cups around the head.
    cairo_new_path(cr);
    cairo_arc(cr, 118, 122, 66, deg(180), deg(360));
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    blob(cr, 118, 128, 58, 66, skin);
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 110);
    cairo_curve_to(cr, 60, 40, 176, 40, 176, 110);
    cairo_curve_to(cr, 150, 80, 90, 80, 60, 110);
    paint::fill_outline(cr, 0x2A1A10);
    // Intense eyes under angry brows, mouth yelling.
    for (int k : {-1, 1}) {
        eye(cr, 118 + k * 22, 122, 11, 0.5, 0, 0.35);
        limb(cr, 118 + k * 34, 100 + k * 0, 118 + k * 8, 110, 6, 0x2A1A10);
    }
    blob(cr, 126, 170, 22, 16, 0x5A1420, 4);
    cairo_rectangle(cr, 110, 156, 30, 6);
    paint::fill_outline(cr, 0xFFFFFF, 2);
    for (int k : {-1, 1}) {
        paint::rounded_rect(cr, 118 + k * 62 - 16, 100, 32, 52, 12);
        paint::fill_outline(cr, 0x1E1E24);
        blob(cr, 118 + k * 62, 126, 6, 14, 0x3BFF6A, 0);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 62, 140);
    cairo_curve_to(cr, 64, 180, 80, 186, 104, 180);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    blob(cr, 106, 180, 7, 6, 0x1E1E24, 2);
}

// The punching arm comes at the camera: a short foreshortened sleeve, a huge fist on fire.
void flaming_fist(cairo_t* cr, double fx, double fy) {
    constexpr std::uint32_t skin = kGamerSkin;
    limb(cr, fx - 22, fy + 70, fx - 8, fy + 26, 50, kHoodie);
    auto flames = [&](double scale, std::uint32_t col, bool outline) {
        auto shapes = [&] {
            for (int i = 0; i < 7; ++i) {
                cairo_save(cr);
                cairo_translate(cr, fx, fy);
                cairo_rotate(cr, deg(-75 + i * 25));
                flame(cr, 0, 0, 26 * scale, (80 + 18 * (i % 3)) * scale, 6 * ((i % 2) * 2 - 1));
                cairo_restore(cr);
            }
        };
        shapes();
        if (outline) {
            paint::rgb(cr, paint::kInk);
            cairo_set_line_width(cr, 9);
            cairo_stroke_preserve(cr);
        }
        paint::rgb(cr, col);
        cairo_fill(cr);
    };
    flames(0.9, 0xE0301E, true);
    flames(0.72, 0xFF8A1E, false);
    flames(0.5, 0xFFD84A, false);
    paint::rounded_rect(cr, fx - 48, fy - 44, 96, 88, 28);
    paint::fill_outline(cr, skin, 5);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 4);
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, fx - 48 + i * 24, fy - 40);
        cairo_line_to(cr, fx - 48 + i * 24, fy + 4);
    }
    cairo_stroke(cr);
    limb(cr, fx - 34, fy + 18, fx + 8, fy + 14, 20, skin);
    paint::shine(cr, fx - 20, fy - 26, 16, 8, 0.5);
}

// Drawn in a 300 x 300 design scaled to the frame, which is large enough for the shop row's stage
// at the game's scale (the takeover draws it at four times that, the screen's width).
void draw_krando(cairo_t* cr, int, int w, int) {
    cairo_scale(cr, w / 300.0, w / 300.0);
    const double h = 300;
    cairo_save(cr);  // drawn a little smaller than its frame so the flame's tips stay whole
    cairo_translate(cr, 150, h / 2.0);
    cairo_scale(cr, 0.84, 0.84);
    cairo_translate(cr, -150 - 8, -h / 2.0 - 6);
    gamer_head(cr);
    flaming_fist(cr, 218, 180);
    cairo_restore(cr);
}

}  // namespace

void add_fighter_art(Catalogue& c) {
    c.sprites.push_back(sprite("sBrakkan", 18, 300, 360, 150, 360, draw_brakkan));
    c.sprites.push_back(sprite("sKrando", 1, 440, 440, 220, 220, draw_krando));
}

}  // namespace bake::fx
