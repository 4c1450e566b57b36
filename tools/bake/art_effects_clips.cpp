// Two clips: a leaf figure in shades bobbing to a 120 bpm beat while smoke rolls up around it, and a
// face that goes from calm to shocked and mouths "W-O-W" with its hands flying to its cheeks.
#include <cmath>

#include "art_effects.h"
#include "paint.h"

namespace bake::fx {
namespace {

constexpr std::uint32_t kLeaf = 0x3FAE3A, kLeafDark = 0x23782A;

// One pointed leaflet from the centre outwards along `a`, with a toothed edge.
void leaflet(cairo_t* cr, double cx, double cy, double a, double len, double wid) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    const int teeth = 6;
    for (int i = 1; i <= teeth; ++i) {
        const double x = len * i / teeth, half = wid * std::sin(M_PI * x / len) * (i % 2 ? 1.15 : 1);
        cairo_line_to(cr, x, -half);
    }
    for (int i = teeth - 1; i >= 0; --i) {
        const double x = len * i / teeth, half = wid * std::sin(M_PI * x / len) * (i % 2 ? 1.15 : 1);
        cairo_line_to(cr, x, half);
    }
    cairo_close_path(cr);
    paint::fill_outline(cr, kLeaf, 3.5);
    cairo_move_to(cr, 4, 0);
    cairo_line_to(cr, len * 0.85, 0);
    paint::rgb(cr, kLeafDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void smoke_puffs(cairo_t* cr, double f, int w, int h, double alpha, int first, int step) {
    for (int i = first; i < 16; i += step) {
        // Each puff rises on a 40-frame loop from its own start, growing and thinning out.
        const double life = std::fmod(f + i * 5.3, 40.0) / 40.0;
        const double x = w * (0.1 + 0.8 * std::fmod(i * 0.618, 1.0)) + 20 * std::sin(life * 4 + i);
        const double y = h - 10 - life * h * 0.9;
        const double r = 18 + 34 * life;
        // A puff thins out before its top would reach the frame's top: no flat-cut smoke.
        const double a = alpha * std::sin(life * M_PI) * smooth((y - r) / 40);
        cloud(cr, x, y, r, 6, 300 + i, i % 2 ? 0xC9C2D6 : 0xB3D9B0, a, 0);
    }
}

// The leaf head: seven toothed leaflets fanned round a round face in shades, nodding on the beat.
void leaf_head(cairo_t* cr, double cx, double head_y, double beat, double bob) {
    const double nod = 0.12 * std::sin(beat / 2 + 0.4);
    cairo_save(cr);
    cairo_translate(cr, cx, head_y + 40);
    cairo_rotate(cr, nod);
    cairo_translate(cr, -cx, -(head_y + 40));
    const double spread[7] = {-1.55, -1.05, -0.5, 0, 0.5, 1.05, 1.55};
    const double lens[7] = {62, 82, 96, 102, 96, 82, 62};
    for (int i : {0, 6, 1, 5, 2, 4, 3}) {
        const double wave = 0.05 * std::sin(beat + i);
        leaflet(cr, cx, head_y + 40, -M_PI / 2 + spread[i] + wave, lens[i] * (1 + 0.04 * bob), 13 + (i == 3) * 7);
    }
    blob(cr, cx, head_y + 14, 36, 31, kLeaf, 4);
    shades(cr, cx, head_y + 6, 70, -nod * 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, cx, head_y + 18, 15, deg(25), deg(155));
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_fronzo_weed(cairo_t* cr, int frame, int w, int h) {
    const double f = frame;
    const double beat = f / 7.5 * 2 * M_PI;
    const double bob = std::fabs(std::sin(beat / 2));
    const double cx = w / 2.0 + 6 * std::sin(beat / 2), ground = h - 6;
    smoke_puffs(cr, f, w, h, 0.75, 0, 2);
    const double hip_y = ground - 78 + 8 * bob;
    // Legs bend on each beat; arms swing across.
    for (int k : {-1, 1}) {
        const double knee_x = cx + k * (18 + 7 * bob), knee_y = ground - 40 + 3 * bob;
        limb3(cr, {cx + k * 8, hip_y}, {knee_x, knee_y}, {cx + k * 16, ground - 4}, 7, kLeafDark);
        blob(cr, cx + k * 20, ground - 3, 11, 6, 0xFFFFFF, 3);
    }
    const double swing = std::sin(beat / 2);
    const double shoulder_y = hip_y - 48;
    limb3(cr, {cx - 8, shoulder_y}, {cx - 34, shoulder_y + 18 - 10 * swing}, {cx - 46, shoulder_y - 10 - 20 * swing}, 7,
          kLeafDark);
    limb(cr, cx, hip_y, cx, shoulder_y - 8, 12, kLeafDark);
    const double head_y = shoulder_y - 62 + 6 * bob;
    leaf_head(cr, cx, head_y, beat, bob);
    limb3(cr, {cx + 8, shoulder_y}, {cx + 34, shoulder_y + 18 + 10 * swing}, {cx + 46, shoulder_y - 10 + 20 * swing}, 7,
          kLeafDark);
    blob(cr, cx + 46, shoulder_y - 10 + 20 * swing, 6, 6, kLeaf, 3);
    blob(cr, cx - 46, shoulder_y - 10 - 20 * swing, 6, 6, kLeaf, 3);
    // Music notes pop on the beat.
    const double ph = std::fmod(f / 7.5, 1.0);
    if (ph < 0.5) {
        const int side = static_cast<int>(f / 7.5) % 2 ? 1 : -1;
        paint::text(cr, "\u266A", "DejaVu Sans", 26, cx + side * 70, head_y - 30 - ph * 30, 0xFFE14A, 3);
    }
    smoke_puffs(cr, f, w, h, 0.3, 1, 3);
}

// The face's expression as keyframed values: brows, eye size, jaw and lip shape, hands.
struct Wow {
    double brows, eyes, jaw, pucker, hands, shake, breath, blink;
};

Wow wow_at(double f) {
    Wow v;
    v.brows = track({{6, 0}, {12, 1}}, f);
    v.eyes = track({{6, 1}, {11, 1.6}, {56, 1.6}, {60, 1.3}}, f);
    // "W" is a small round pucker, "O" a tall open jaw, then "W" again.
    v.jaw = track({{10, 0.1}, {14, 0.35}, {22, 0.35}, {27, 1}, {38, 1}, {42, 0.35}, {52, 0.35}, {58, 0.6}}, f);
    v.pucker = track({{10, 0}, {14, 1}, {22, 1}, {27, 0}, {38, 0}, {42, 1}, {52, 1}, {58, 0}}, f);
    v.hands = track({{16, 0}, {26, 1}}, f);
    v.shake = f > 12 ? std::sin(f * 2.7) : 0;
    // Calm before the shock: breathing, and a blink.
    v.breath = std::sin(f * 0.9);
    v.blink = f >= 3 && f <= 4 ? 1 : 0;
    return v;
}

void draw_wow(cairo_t* cr, int frame, int w, int h) {
    const Wow v = wow_at(frame);
    const double cx = w / 2.0 + v.shake * 1.5, cy = 100 + v.breath * 1.5;
    constexpr std::uint32_t skin = 0xF0C097;
    cairo_new_path(cr);
    cairo_move_to(cr, 6, h + 4);
    cairo_curve_to(cr, 10, 170, w - 10, 170, w - 6, h + 4);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x3D7BE0);
    limb(cr, cx, cy + 50, cx, 178, 34, skin);
    blob(cr, cx - 58, cy + 4, 10, 16, skin);
    blob(cr, cx + 58, cy + 4, 10, 16, skin);
    blob(cr, cx, cy + 5 * v.jaw, 58, 70 + 5 * v.jaw, skin);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 58, cy - 16);
    cairo_curve_to(cr, cx - 62, cy - 90, cx + 62, cy - 90, cx + 58, cy - 16);
    cairo_curve_to(cr, cx + 40, cy - 50, cx - 40, cy - 50, cx - 58, cy - 16);
    paint::fill_outline(cr, 0x5A3418);
    for (int k : {-1, 1}) {
        const double ex = cx + k * 22, ey = cy - 8 - 4 * v.brows;
        eye(cr, ex, ey, 9 * v.eyes, v.shake * 0.15, v.blink * 0.9);
        limb(cr, ex - 10, ey - 14 - 12 * v.brows - k * 2 * v.brows, ex + 10, ey - 14 - 12 * v.brows + k * 2 * v.brows,
             4, 0x5A3418);
    }
    blob(cr, cx, cy + 14, 7, 9, 0xE5A27C, 3);
    const double mw = lerp(24, 12, v.pucker) + 6 * v.jaw * (1 - v.pucker);
    const double mh = 4 + 30 * v.jaw;
    blob(cr, cx, cy + 44 + mh * 0.4, mw, mh, 0x5A1420, 4);
    if (mh > 14) blob(cr, cx, cy + 44 + mh * 0.9, mw * 0.6, mh * 0.3, 0xE8607A, 0);
    for (int k : {-1, 1}) {
        // Hands fly up from below the frame to the cheeks.
        const double hx = cx + k * lerp(80, 56, v.hands), hy = lerp(h + 40, cy + 40, v.hands);
        limb(cr, cx + k * 70, h + 10, hx, hy + 20, 22, 0x3D7BE0);
        blob(cr, hx, hy, 16, 22, skin);
    }
    if (frame > 12) {
        paint::text(cr, "!", "DejaVu Sans", 40, cx - 72, 24 + v.shake * 3, 0xFFD23F, 4);
        paint::text(cr, "!", "DejaVu Sans", 40, cx + 72, 24 - v.shake * 3, 0xFFD23F, 4);
    }
}

}  // namespace

void add_clip_art(Catalogue& c) {
    c.sprites.push_back(sprite("sFronzoWeed", 83, 200, 260, 100, 260, draw_fronzo_weed, 1.55));
    c.sprites.push_back(sprite("sWow", 61, 180, 220, 90, 220, draw_wow, 2.05));
}

}  // namespace bake::fx
