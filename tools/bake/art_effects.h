// Effect art internals: the themed files that add the clips, props and apparitions, and the small
// figure-drawing kit they share (outlined limbs, keyframe tracks, blasts, puffs), so that every clip
// is a few parametric poses interpolated per frame instead of hand-drawn frames.
#pragma once
#include <cairo.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "bake.h"
#include "paint.h"

namespace bake::fx {

void add_weapon_art(Catalogue& c);   // rifle, scope, guns, bullet hole, crack, fire
void add_blast_art(Catalogue& c);    // explosions, frog, runner, wrong number
void add_swarm_art(Catalogue& c);    // beard, chips, cats, soda, dogs, bills
void add_badge_art(Catalogue& c);    // cap, confirmed marks, shop icons
void add_yolo_art(Catalogue& c);     // the granny and the roof-jump clips
void add_clip_art(Catalogue& c);     // the leaf figure in smoke, the shocked wow face
void add_fighter_art(Catalogue& c);  // the yellow bird with a rifle, the gamer with a flaming fist

SpriteSpec sprite(const std::string& name, int frames, int w, int h, double xorig, double yorig, DrawFn draw,
                  double texel = 1);

using paint::clamp01;
using paint::lerp;
double smooth(double t);  // smoothstep on 0..1
// A keyframed value: (time, value) pairs in rising time; smooth in-between, held outside the range.
double track(std::initializer_list<std::pair<double, double>> keys, double t);
double deg(double d);  // degrees to radians

// A round-capped outlined stroke from (x0, y0) to (x1, y1), `w` wide inside its outline.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, std::uint32_t fill);
// An outlined limb through three points (shoulder, elbow, hand), `w` wide.
void limb3(cairo_t* cr, std::pair<double, double> a, std::pair<double, double> b, std::pair<double, double> c, double w,
           std::uint32_t fill);
// The end point of a bone of length `len` from (x, y) at angle `a` (radians, 0 = right, y down).
std::pair<double, double> bone(double x, double y, double a, double len);
// Two outlined bones (upper, lower) from a joint; returns the far end.
std::pair<double, double> arm(cairo_t* cr, double x, double y, double a1, double l1, double a2, double l2, double w,
                              std::uint32_t fill);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// An outlined ellipse.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, std::uint32_t fill, double line = 4);
// A cartoon eye: white, pupil offset by (lx, ly) in -1..1, `lid` 0 open .. 1 shut.
void eye(cairo_t* cr, double cx, double cy, double r, double lx, double ly, double lid = 0);
// A spiky muzzle flash pointing along `angle`.
void muzzle_flash(cairo_t* cr, double x, double y, double size, double angle, std::uint64_t seed);
// A lumpy cartoon cloud of `n` circles, outlined as one shape.
void cloud(cairo_t* cr, double cx, double cy, double r, int n, std::uint64_t seed, std::uint32_t fill, double alpha = 1,
           double line = 4);
// A fiery multi-layer blast of radius r (red rim, orange body, yellow core).
void fireball(cairo_t* cr, double cx, double cy, double r, std::uint64_t seed, double heat = 1);
// A teardrop flame path (not filled) standing on `base`: half-width hw, height ht, tip moved by sway.
void flame(cairo_t* cr, double x, double base, double hw, double ht, double sway);
// Sunglasses centred at (cx, cy), `w` wide.
void shades(cairo_t* cr, double cx, double cy, double w, double angle = 0);

// A figure's pose: hip position, body lean (radians, + leans towards +x), head tilt, and limb angles
// (0 hangs straight down, + swings forwards towards +x; the second of each pair bends at the joint).
enum PoseField {
    kX,
    kY,
    kBody,
    kHead,
    kArmB1,
    kArmB2,
    kArmF1,
    kArmF2,
    kLegB1,
    kLegB2,
    kLegF1,
    kLegF2,
    kMouth,
    kAux,
    kPoseSize
};
using Pose = std::array<double, kPoseSize>;
struct Keyed {
    double t;
    Pose p;
};
// The pose at time t between keyframes (smooth in-between, held outside).
Pose pose_at(const std::vector<Keyed>& keys, double t);

struct Build {
    double torso, upper_arm, fore_arm, thigh, shin, neck;
};
using Pt = std::pair<double, double>;
struct Joints {
    Pt hip, chest, head;
    Pt shoulder, elbow[2], hand[2], knee[2], foot[2];  // [0] back limb, [1] front limb
};
Joints solve(const Pose& p, const Build& b);

}  // namespace bake::fx
