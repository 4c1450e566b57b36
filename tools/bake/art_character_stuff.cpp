// What the character wears and what stands in its place: the six accessories (placed on the eye
// centre at skin scale) and the flat triangle of the old-school skin; the hacker mask and the YOLO
// overlay live in art_character_masks.cpp.
#include <cmath>

#include "art_character_geom.h"
#include "paint.h"

namespace bake::chr {
namespace {

using paint::fill_outline;

// Runs the part twice, flipped for side -1, so a part draws just the right half. The right copy is
// painted second and wins where the two overlap. A part must use up its path, because
// cairo_restore does not drop one.
void mirror(cairo_t* cr, const std::function<void(double side)>& part) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        part(side);
        cairo_restore(cr);
    }
}

void trumpet_ears(cairo_t* cr) {
    mirror(cr, [cr](double) {
        cairo_move_to(cr, 168, -52);
        cairo_curve_to(cr, 210, -62, 240, -86, 262, -122);
        cairo_line_to(cr, 292, -84);
        cairo_curve_to(cr, 256, -44, 220, -10, 176, 8);
        cairo_close_path(cr);
        fill_outline(cr, 0x9DB02E, 5);
        cairo_move_to(cr, 196, -40);  // a fold along the tube
        cairo_curve_to(cr, 222, -52, 244, -70, 262, -94);
        paint::rgb(cr, 0x6F7D1E);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The bell goes on after the tube and hides its open end; the darker ellipse inside it
        // makes it look hollow.
        ellipse(cr, 284, -108, 30, 54, 0.7);
        fill_outline(cr, 0xB4C83A, 5);
        ellipse(cr, 288, -106, 17, 37, 0.7);
        fill_outline(cr, 0x4A5616, 3);
    });
}

// NOTE: the share picture draws the character a little larger than the screen does and tilts it
// up to 20 degrees: everything worn on the head stays within about 385 skin pixels of the eye
// centre (and the sides within 340), so it never leaves the picture nor reaches the counter.
void hat_and_bow(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 0, -272);
    cairo_rotate(cr, 0.12);
    cairo_move_to(cr, -44, -3);
    cairo_line_to(cr, -50, -102);
    cairo_line_to(cr, 50, -102);
    cairo_line_to(cr, 44, -3);
    cairo_close_path(cr);
    fill_outline(cr, 0x23232E, 5);
    cairo_rectangle(cr, -46, -30, 92, 20);
    fill_outline(cr, 0xD0142E, 4);
    cairo_rectangle(cr, -37, -96, 9, 62);
    fill_outline(cr, 0x4A4A5E, 0);
    ellipse(cr, 0, 0, 74, 14);
    fill_outline(cr, 0x23232E, 5);
    cairo_restore(cr);
    mirror(cr, [cr](double) {
        cairo_move_to(cr, 0, 196);
        cairo_curve_to(cr, 30, 170, 60, 160, 70, 176);
        cairo_curve_to(cr, 76, 196, 76, 206, 70, 222);
        cairo_curve_to(cr, 60, 236, 30, 224, 0, 198);
        cairo_close_path(cr);
        fill_outline(cr, 0xE0182E, 5);
        for (auto [x, y] : {std::pair{34.0, 186.0}, {54.0, 206.0}, {30.0, 210.0}}) {
            ellipse(cr, x, y, 5, 5);
            fill_outline(cr, 0xFFFFFF, 0);
        }
    });
    ellipse(cr, 0, 197, 16, 18);
    fill_outline(cr, 0xB00E22, 5);
}

// A point on the braid's centre line, the unit normal there and the half-width w.
struct BraidPoint {
    double x, y, nx, ny, w;
};

// The normal comes from a step of 0.01 along the curve. That step always moves y down by 4, so len
// cannot be zero, and at t = 1 it simply runs a little past the end. The half-width tapers from 34
// to 18.
BraidPoint braid_at(double t) {
    auto at = [](double u) { return std::pair{118 + 150 * u + 26 * std::sin(u * 3), -262 + 400 * u}; };
    const auto [x, y] = at(t);
    const auto [x2, y2] = at(t + 0.01);
    const double len = std::hypot(x2 - x, y2 - y);
    return {x, y, -(y2 - y) / len, (x2 - x) / len, 34 - 16 * t};
}

void braid_and_tiara(cairo_t* cr) {
    // Goes down one edge on the normal's side and back up the other, so the closed outline does
    // not cross itself. The path must be empty on entry, as the first cairo_line_to then acts as a
    // move.
    for (int i = 0; i <= 40; ++i) {  // the braid's body, down the right side
        const BraidPoint p = braid_at(i / 40.0);
        cairo_line_to(cr, p.x + p.nx * p.w, p.y + p.ny * p.w);
    }
    for (int i = 40; i >= 0; --i) {
        const BraidPoint p = braid_at(i / 40.0);
        cairo_line_to(cr, p.x - p.nx * p.w, p.y - p.ny * p.w);
    }
    cairo_close_path(cr);
    fill_outline(cr, 0xF2E2AC, 5);
    for (int k = 0; k < 22; ++k) {  // plaits: lobes leaning left and right in turn
        // Sampling at the middle of each of the 22 steps keeps the lobes off the very ends; they
        // are painted downwards, each over the one before.
        const BraidPoint p = braid_at((k + 0.5) / 22.0);
        const double side = k % 2 ? 1 : -1;
        cairo_save(cr);
        // The lobe is shifted sideways by 0.4 of the half-width and sized from it as well, so the
        // plaits shrink with the braid: 0.7 of 34 is about 24 at the top, 0.7 of 18 about 13 at
        // the end.
        cairo_translate(cr, p.x + side * p.nx * p.w * 0.4, p.y + side * p.ny * p.w * 0.4);
        cairo_rotate(cr, std::atan2(p.ny, p.nx) - side * 0.6);
        ellipse(cr, 0, 0, p.w * 0.7, p.w * 0.36);
        cairo_restore(cr);
        fill_outline(cr, k % 2 ? 0xF7EBBE : 0xEAD595, 4);
    }
    for (double side : {-1.0, 1.0}) {  // a ribbon bow at the end
        cairo_move_to(cr, 262, 142);
        cairo_line_to(cr, 262 + side * 30, 124);
        cairo_line_to(cr, 262 + side * 30, 162);
        cairo_close_path(cr);
        fill_outline(cr, 0x4FB4F0, 4);
    }
    cairo_move_to(cr, -96, -222);  // the tiara: a silver band with five points
    for (int k = 0; k <= 8; ++k) {
        const double x = -96 + 24.0 * k;
        cairo_line_to(cr, x, k % 2 ? -252 - (k == 4 ? 30 : 8) : -236);
    }
    cairo_line_to(cr, 96, -222);
    cairo_curve_to(cr, 40, -214, -40, -214, -96, -222);
    cairo_close_path(cr);
    fill_outline(cr, 0xE6F0FA, 5);
    paint::star_path(cr, 0, -246, 16, 7, 4);
    fill_outline(cr, 0x3FA0F0, 3);
    for (double x : {-48.0, 48.0}) {
        ellipse(cr, x, -236, 7, 7);
        fill_outline(cr, 0x9FE4FF, 3);
    }
}

// Lays down the path only; the caller fills it, which lets rainbow_mane build it under a scaled
// matrix.
void crest(cairo_t* cr) {
    cairo_move_to(cr, 30, -334);
    cairo_curve_to(cr, -90, -400, -230, -330, -290, -150);
    cairo_curve_to(cr, -330, -20, -300, 110, -250, 190);
    cairo_curve_to(cr, -250, 110, -210, 40, -150, 0);
    cairo_curve_to(cr, -110, -120, -60, -250, 30, -334);
    cairo_close_path(cr);
}

void rainbow_mane(cairo_t* cr) {
    constexpr std::uint32_t kBands[6] = {0xFF3B3B, 0xFF9A2E, 0xFFE53A, 0x4CD964, 0x3A8BFF, 0x9B59E8};
    for (int i = 0; i < 6; ++i) {  // nested bands: each one a smaller copy of the crest
        cairo_save(cr);
        // Scales about (-90, -150) instead of the eye centre, so the copies shrink into the crest.
        // Its point at x = -290 moves to -264 and then -238, leaving bands 26 wide there. The
        // largest is painted first, otherwise it would cover the rest.
        cairo_translate(cr, -90, -150);
        const double k = 1 - 0.13 * i;
        cairo_scale(cr, k, k);
        cairo_translate(cr, 90, 150);
        crest(cr);
        // Restoring before the fill keeps the outline 4 wide on the small bands too.
        cairo_restore(cr);
        fill_outline(cr, kBands[i], 4);
    }
}

// The part of the mane that falls in front of the face, in three of its colours. Each strand is
// shifted right and overlaps the one before.
void forelock(cairo_t* cr) {
    constexpr std::uint32_t kBands[3] = {0x9B59E8, 0x4CD964, 0xFF9A2E};
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, -30 + i * 16, -318);
        cairo_curve_to(cr, 20 + i * 20, -372, 86 + i * 12, -344, 100 + i * 8, -276 + i * 8);
        cairo_curve_to(cr, 66 + i * 8, -304, 26, -312, -4 + i * 16, -302);
        cairo_close_path(cr);
        fill_outline(cr, kBands[i], 4);
    }
}

// Long ears that lean out from the upper sides, shorter than they are drawn elsewhere so that the
// tips stay inside the share picture at any tilt (see hat_and_bow).
void long_ears(cairo_t* cr) {
    mirror(cr, [cr](double) {
        cairo_save(cr);
        cairo_translate(cr, 74, -196);
        cairo_rotate(cr, 0.62);
        cairo_move_to(cr, -40, 11);
        cairo_curve_to(cr, -63, -67, -27, -140, 0, -176);
        cairo_curve_to(cr, 27, -140, 63, -67, 40, 11);
        cairo_close_path(cr);
        fill_outline(cr, 0xFFD21E, 7);  // NOTE: the skin's backdrop is yellow too: a heavy rim
        cairo_move_to(cr, -20, 0);      // and a warm inner ear set the ears off from it
        cairo_curve_to(cr, -36, -60, -16, -106, 0, -134);
        cairo_curve_to(cr, 16, -106, 36, -60, 20, 0);
        cairo_close_path(cr);
        fill_outline(cr, 0xE8742A, 3);
        cairo_move_to(cr, -32, -116);  // black tip
        cairo_curve_to(cr, -20, -143, -9, -162, 0, -176);
        cairo_curve_to(cr, 9, -162, 20, -143, 32, -116);
        cairo_curve_to(cr, 9, -124, -9, -124, -32, -116);
        cairo_close_path(cr);
        fill_outline(cr, 0x1A1A1A, 4);
        cairo_restore(cr);
    });
}

struct Spike {
    double x, y, len, turn;
};
// Quills swept back and up, from the crown down the sides; the lower ones are drawn first.
constexpr Spike kSpikes[] = {{200, 120, 150, -0.05},
                             {170, 10, 180, -0.4},
                             {130, -110, 180, -0.75},
                             {80, -215, 130, -1.05},
                             {22, -282, 80, -1.35}};

void spikes(cairo_t* cr) {
    // The top spike leans past the middle line: its tip lands near (-25, -464), so there the two
    // mirrored copies cross.
    mirror(cr, [cr](double) {
        for (const Spike& s : kSpikes) {
            cairo_save(cr);
            cairo_translate(cr, s.x, s.y);
            cairo_rotate(cr, s.turn);
            cairo_move_to(cr, -30, -44);
            cairo_curve_to(cr, s.len * 0.4, -52, s.len * 0.8, -58, s.len, -80);
            cairo_curve_to(cr, s.len * 0.75, -10, s.len * 0.4, 40, -30, 44);
            cairo_close_path(cr);
            fill_outline(cr, 0x1F5FE0, 5);
            cairo_move_to(cr, -6, -30);
            cairo_curve_to(cr, s.len * 0.4, -40, s.len * 0.7, -46, s.len * 0.9, -70);
            paint::rgb(cr, 0x7FB2FF);
            cairo_set_line_width(cr, 7);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    });
}

// The flat triangle is the face's triangle at this fraction of the character's size: the share
// picture draws it at art size over the character's black plate (about 0.65 to 0.7 of the face
// there), which then shows as a rim round it, and the skins page draws it as large as the previews.
constexpr double kFlat = 0.6;  // the game's kFlatArtShare: the main screen draws it 1 / kFlat larger

void flat_triangle(cairo_t* cr) {
    cairo_translate(cr, 160, 212);
    cairo_scale(cr, kFlat, kFlat);
    const double ink = 6 / kFlat;  // outlines about 6 art pixels wide at the drawn size
    face_path(cr, -4, false);
    fill_outline(cr, 0xF2F2F2, ink);
    cairo_move_to(cr, -130, 0);  // the painted eye
    cairo_curve_to(cr, -60, -90, 60, -90, 130, 0);
    cairo_curve_to(cr, 60, 80, -60, 80, -130, 0);
    cairo_close_path(cr);
    fill_outline(cr, 0xFFFFFF, ink);
    ellipse(cr, 0, 0, 46, 46);
    fill_outline(cr, 0x8A8A8A, ink * 0.7);
    ellipse(cr, 0, 0, 21, 21);
    fill_outline(cr, 0x141414, 0);
    ellipse(cr, -14, -16, 9, 9);
    fill_outline(cr, 0xFFFFFF, 0);
    for (int i = -2; i <= 2; ++i) {  // painted rays above the eye
        const double a = -M_PI / 2 + i * 0.32;
        cairo_move_to(cr, 110 * std::cos(a) * 1.2, -20 + 100 * std::sin(a));
        cairo_line_to(cr, 150 * std::cos(a) * 1.2, -20 + 140 * std::sin(a));
    }
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void add_stuff_art(Catalogue& c) {
    SpriteSpec st;
    st.name = "sRizadozezaStuff";
    st.frames = 6;
    st.w = st.h = 900;
    st.xorig = 450;
    st.yorig = 620;
    st.draw = [](cairo_t* cr, int f, int w, int h) {
        if (f == 3) draw_behind_face(cr, w, h, 450, 620, rainbow_mane);
        if (f == 4) draw_behind_face(cr, w, h, 450, 620, long_ears);
        if (f == 5) draw_behind_face(cr, w, h, 450, 620, spikes);
        cairo_translate(cr, 450, 620);
        switch (f) {
            case 0:
                trumpet_ears(cr);
                break;
            case 1:
                hat_and_bow(cr);
                break;
            case 2:
                braid_and_tiara(cr);
                break;
            case 3:
                forelock(cr);
                break;
            default:
                break;
        }
    };
    c.sprites.push_back(st);

    SpriteSpec flat;
    flat.name = "sRizadozeza";
    flat.w = 320;  // the triangle, 0.6 of the face, round the eye centre at (160, 212)
    flat.h = 330;
    flat.xorig = 160;
    flat.yorig = 212;
    flat.draw = [](cairo_t* cr, int, int, int) { flat_triangle(cr); };
    c.sprites.push_back(flat);
}

}  // namespace bake::chr
