// Effect art: collects the clips, props and apparitions of the themed art_effects_*.cpp files, and
// holds the figure-drawing kit they share (outlined limbs, keyframe tracks, flashes, clouds, blasts).
#include "art_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "paint.h"

namespace bake {

// Fills the catalogue by handing it to each themed add function in turn, then defines the kit
// their draw callbacks share. Numbers come first: smooth eases a fraction, and track and pose_at
// use it to turn a frame's time into a value or a whole pose, which solve turns into joint
// positions. The drawing helpers then put limbs, eyes, clouds and flames at such points under the
// caller's current cairo transform. Helpers that vary their shape take a seed, so redrawing with
// the same seed repeats the same shape.
void add_effect_art(Catalogue& c) {
    fx::add_weapon_art(c);
    fx::add_blast_art(c);
    fx::add_swarm_art(c);
    fx::add_badge_art(c);
    fx::add_yolo_art(c);
    fx::add_clip_art(c);
    fx::add_fighter_art(c);
}

namespace fx {

SpriteSpec sprite(const std::string& name, int frames, int w, int h, double xorig, double yorig, DrawFn draw,
                  double texel) {
    // Values are matched by position, so their order must follow SpriteSpec's.
    return {name, frames, w, h, xorig, yorig, std::move(draw), texel};
}

double smooth(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}
double deg(double d) {
    return d * M_PI / 180;
}

double track(std::initializer_list<std::pair<double, double>> keys, double t) {
    const std::pair<double, double>* prev = nullptr;
    for (const auto& k : keys) {
        if (t <= k.first) {
            if (!prev) return k.second;
            const double span = k.first - prev->first;
            return lerp(prev->second, k.second, span > 0 ? smooth((t - prev->first) / span) : 1);
        }
        prev = &k;
    }
    return prev ? prev->second : 0;
}

// The path must be empty on entry: cairo_save does not set the path aside, so leftover points
// would be stroked too.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, std::uint32_t fill) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    paint::outlined_stroke(cr, fill, w, w + 2 * paint::kLine);
    cairo_restore(cr);
}

void limb3(cairo_t* cr, std::pair<double, double> a, std::pair<double, double> b, std::pair<double, double> c, double w,
           std::uint32_t fill) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, a.first, a.second);
    cairo_line_to(cr, b.first, b.second);
    cairo_line_to(cr, c.first, c.second);
    paint::outlined_stroke(cr, fill, w, w + 2 * paint::kLine);
    cairo_restore(cr);
}

// Angles here start at +x and, with y down, turn clockwise on screen, so pi/2 points down. In
// solve, 0 is down instead.
std::pair<double, double> bone(double x, double y, double a, double len) {
    return {x + len * std::cos(a), y + len * std::sin(a)};
}

// Both angles are absolute: a2 is not added to a1, unlike the elbow angle in solve. From (0, 0)
// with a1 = 0, a2 = pi/2 and both lengths 10, the elbow is (10, 0) and the returned hand (10, 10).
std::pair<double, double> arm(cairo_t* cr, double x, double y, double a1, double l1, double a2, double l2, double w,
                              std::uint32_t fill) {
    const auto [ex, ey] = bone(x, y, a1, l1);
    const auto [hx, hy] = bone(ex, ey, a2, l2);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, ex, ey);
    cairo_line_to(cr, hx, hy);
    paint::outlined_stroke(cr, fill, w, w + 2 * paint::kLine);
    cairo_restore(cr);
    return {hx, hy};
}

// Only adds to the path; the caller fills or strokes it.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A zero scale cannot be inverted and would put the cairo context into an error state that
    // stops later drawing, hence the tiny minimum radius.
    cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The scale is undone before any stroke, so outlines keep an even width round the ellipse.
    cairo_restore(cr);
}

void blob(cairo_t* cr, double cx, double cy, double rx, double ry, std::uint32_t fill, double line) {
    ellipse(cr, cx, cy, rx, ry);
    paint::fill_outline(cr, fill, line);
}

void eye(cairo_t* cr, double cx, double cy, double r, double lx, double ly, double lid) {
    blob(cr, cx, cy, r, r, 0xFFFFFF, 3);
    // A full sideways look keeps the pupil inside the white: with r = 12 and lx = 1 it moves 5.4
    // and its edge reaches 10.8.
    blob(cr, cx + lx * r * 0.45, cy + ly * r * 0.45, r * 0.45, r * 0.45, paint::kInk, 0);
    paint::rgb(cr, 0xFFFFFF);
    cairo_arc(cr, cx + lx * r * 0.45 - r * 0.15, cy + ly * r * 0.45 - r * 0.15, r * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
    if (lid > 0.01) {
        // The lid is a rectangle lowered from the top and clipped to the eye's circle; lid 0.5
        // reaches the centre. The clip must be gone before the rim is redrawn, or its outer half
        // would be cut off.
        cairo_save(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r * lid);
        paint::rgb(cr, 0xE8B48A);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        paint::rgb(cr, paint::kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void muzzle_flash(cairo_t* cr, double x, double y, double size, double angle, std::uint64_t seed) {
    paint::Rng rng(seed);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // Moves the burst ahead of the muzzle along the already rotated axis: size 40 centres it 30 in
    // front of (x, y).
    cairo_translate(cr, size * 0.75, 0);
    paint::radial(cr, 0, 0, size * 1.8, 0xFFE9A0, 0.55, 0xFFE9A0, 0);
    cairo_scale(cr, 1.45, 1);
    const double turn = rng.range(0, 0.6);
    paint::star_path(cr, 0, 0, size, size * 0.5, 8, turn);
    paint::fill_outline(cr, 0xFF7A1A, 3);
    paint::star_path(cr, 0, 0, size * 0.7, size * 0.38, 8, turn + 0.2);
    paint::fill_outline(cr, 0xFFD23F, 0);
    blob(cr, 0, 0, size * 0.3, size * 0.3, 0xFFFBE0, 0);
    cairo_restore(cr);
}

// Circles sit in a jittered ring around a central one that fills the middle. The order of the
// random draws is part of the look: changing it reshapes the cloud for every seed.
void cloud(cairo_t* cr, double cx, double cy, double r, int n, std::uint64_t seed, std::uint32_t fill, double alpha,
           double line) {
    paint::Rng rng(seed);
    std::vector<std::array<double, 3>> balls;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n + rng.range(-0.3, 0.3);
        const double d = r * rng.range(0.35, 0.6);
        balls.push_back({cx + d * std::cos(a), cy + d * std::sin(a), r * rng.range(0.42, 0.6)});
    }
    balls.push_back({cx, cy, r * 0.6});
    cairo_push_group(cr);
    // All the ink discs go down before any fill, so the fills hide the inner rims and only the
    // outer silhouette stays outlined.
    if (line > 0) {
        paint::rgb(cr, paint::kInk);
        for (const auto& b : balls) {
            cairo_arc(cr, b[0], b[1], b[2] + line, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    paint::rgb(cr, fill);
    for (const auto& b : balls) {
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    // Alpha is applied once to the finished group; applied per circle, it would show the overlaps.
    cairo_paint_with_alpha(cr, alpha);
}

// Radii up to 0.5 draw nothing, so a blast can shrink to zero. Heat shrinks and then drops the two
// inner layers, while red and orange stay: r = 50 at heat 0.5 gives a yellow radius of 13.75 and a
// pale core of 7.5.
void fireball(cairo_t* cr, double cx, double cy, double r, std::uint64_t seed, double heat) {
    if (r <= 0.5) return;
    cloud(cr, cx, cy, r, 9, seed, 0xD92B1A, 1, 4);
    cloud(cr, cx, cy - r * 0.05, r * 0.78, 8, seed + 1, 0xFF7A1A, 1, 0);
    if (heat > 0.05) cloud(cr, cx, cy - r * 0.1, r * 0.55 * heat, 7, seed + 2, 0xFFD23F, 1, 0);
    if (heat > 0.4) cloud(cr, cx, cy - r * 0.12, r * 0.3 * heat, 6, seed + 3, 0xFFFBD0, 1, 0);
}

void flame(cairo_t* cr, double x, double base, double hw, double ht, double sway) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + sway, base - ht);
    cairo_curve_to(cr, x + hw * 0.3 + sway * 0.5, base - ht * 0.6, x + hw * 1.1, base - ht * 0.35, x + hw,
                   base - hw * 0.6);
    // With y down, 0 to pi sweeps through the bottom, joining the right side to the left. It dips
    // 0.4 * hw below base: 4 units for hw = 10.
    cairo_arc(cr, x, base - hw * 0.6, hw, 0, M_PI);
    cairo_curve_to(cr, x - hw * 1.1, base - ht * 0.35, x - hw * 0.3 + sway * 0.5, base - ht * 0.6, x + sway, base - ht);
    cairo_close_path(cr);
}

void shades(cairo_t* cr, double cx, double cy, double w, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double h = w * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, -h * 0.7);
    cairo_line_to(cr, w / 2, -h * 0.7);
    cairo_line_to(cr, w / 2 - w * 0.04, -h * 0.2);
    cairo_curve_to(cr, w * 0.45, h * 0.9, w * 0.1, h * 0.9, w * 0.06, -h * 0.1);
    cairo_line_to(cr, -w * 0.06, -h * 0.1);
    cairo_curve_to(cr, -w * 0.1, h * 0.9, -w * 0.45, h * 0.9, -w / 2 + w * 0.04, -h * 0.2);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x111111, std::max(2.0, w * 0.03));
    cairo_new_path(cr);
    cairo_move_to(cr, -w * 0.38, -h * 0.4);
    cairo_line_to(cr, -w * 0.25, -h * 0.4);
    cairo_line_to(cr, -w * 0.34, h * 0.3);
    cairo_close_path(cr);
    cairo_move_to(cr, w * 0.14, -h * 0.4);
    cairo_line_to(cr, w * 0.27, -h * 0.4);
    cairo_line_to(cr, w * 0.18, h * 0.3);
    cairo_close_path(cr);
    paint::rgb(cr, 0xFFFFFF, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
}

// One eased fraction drives every field, so the whole figure slows to a stop at each key. Angles
// blend as plain numbers without wrapping, so keys must be written for the intended way round. No
// keys gives an all-zero pose.
Pose pose_at(const std::vector<Keyed>& keys, double t) {
    if (keys.empty()) return Pose{};
    if (t <= keys.front().t) return keys.front().p;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].t) continue;
        const double span = keys[i].t - keys[i - 1].t;
        const double k = span > 0 ? smooth((t - keys[i - 1].t) / span) : 1;
        Pose out{};
        for (int f = 0; f < kPoseSize; ++f) out[f] = lerp(keys[i - 1].p[f], keys[i].p[f], k);
        return out;
    }
    return keys.back().p;
}

Joints solve(const Pose& p, const Build& b) {
    auto dir = [&](double a, double len, Pt from) {
        // Subtracting the lean turns the whole figure about the hip, legs included: a leg at angle
        // 0 with lean 0.2 points slightly towards -x. To keep a leg upright, its angle must equal
        // the lean.
        return Pt{from.first + len * std::sin(a - p[kBody]), from.second + len * std::cos(a - p[kBody])};
    };
    Joints j;
    j.hip = {p[kX], p[kY]};
    j.chest = dir(M_PI, b.torso, j.hip);
    j.shoulder = dir(M_PI, b.torso * 0.9, j.hip);
    // Measured from straight up, a positive head tilt goes towards -x, against a positive lean.
    j.head = dir(M_PI + p[kHead], b.neck, j.chest);
    for (int k = 0; k < 2; ++k) {
        const double a1 = p[k ? kArmF1 : kArmB1], a2 = p[k ? kArmF2 : kArmB2];
        j.elbow[k] = dir(a1, b.upper_arm, j.shoulder);
        j.hand[k] = dir(a1 + a2, b.fore_arm, j.elbow[k]);
        const double l1 = p[k ? kLegF1 : kLegB1], l2 = p[k ? kLegF2 : kLegB2];
        j.knee[k] = dir(l1, b.thigh, j.hip);
        // The knee angle is subtracted where the elbow's is added, so positive knees fold
        // backwards and positive elbows forwards. Thigh 0.5 with knee 0.5 leaves the shin hanging
        // straight down when there is no lean.
        j.foot[k] = dir(l1 - l2, b.shin, j.knee[k]);
    }
    return j;
}

}  // namespace fx
}  // namespace bake
