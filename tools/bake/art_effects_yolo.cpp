// The two YOLO clips: a granny in the bottom-left corner who raises her cane and shouts (her head
// stays put: the game lays the backwards cap on it), and a kid who hypes himself up on a roof, jumps,
// and lands in a pool under a "YOLO" splash. Both are keyframed poses on the shared rig.
#include <cmath>

#include "art_effects.h"
#include "paint.h"

namespace bake::fx {
namespace {

// Draws two keyframed character clips, each frame worked out from its number alone. A pose is
// interpolated from keys, adjusted by sines or by flight formulas, solved into joints and then
// painted as limbs from back to front. In the pool clip the pose, the splash, the lettering and
// the resurfacing head all run off the same frame number, with their start frames written as
// literals in separate functions, so retiming one means checking the others.
constexpr std::uint32_t kOldSkin = 0xF2C4A0;
constexpr std::uint32_t kCardigan = 0x8E4FB5;
constexpr std::uint32_t kHair = 0xDADDE3;

void cane(cairo_t* cr, Pt hand, double angle) {
    // The stick runs through the fist along `angle` (0 points down), its crook at the top end.
    const double dx = std::sin(angle), dy = std::cos(angle);
    // The fist sits 58 units from the foot and 18 from the top. Since y grows downwards, angle 0
    // hangs the long end down, while at 2.4 the foot is about 39 right of the hand and 43 above
    // it.
    const Pt lo{hand.first + dx * 58, hand.second + dy * 58}, hi{hand.first - dx * 18, hand.second - dy * 18};
    limb(cr, lo.first, lo.second, hi.first, hi.second, 6, 0x8B5A2B);
    cairo_save(cr);
    cairo_translate(cr, hi.first, hi.second);
    // Turning by minus the angle lines up the local y axis with the stick, so the crook can be
    // drawn as if the cane stood upright. Its half circle starts at the origin, which is the
    // stick's top end, and bends over to x = 18.
    cairo_rotate(cr, -angle);
    cairo_new_path(cr);
    cairo_arc(cr, 9, 0, 9, M_PI, 2 * M_PI);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::outlined_stroke(cr, 0x8B5A2B, 6, 14);
    cairo_restore(cr);
}

// Back hair and ear go on before the face and the front curls after it, so the face is framed from
// both sides. The mouth value sets how far it opens, and anger slants the brows and feeds the
// eyes.
void granny_head(cairo_t* cr, double hx, double hy, double mouth, double anger) {
    blob(cr, hx - 20, hy - 6, 12, 12, kHair);
    blob(cr, hx - 14, hy + 8, 9, 9, kHair);
    blob(cr, hx + 20, hy + 4, 6, 9, kOldSkin, 3);
    blob(cr, hx, hy, 21, 23, kOldSkin);
    blob(cr, hx - 12, hy - 10, 10, 9, kHair, 3);
    blob(cr, hx + 4, hy - 14, 12, 8, kHair, 3);
    for (int k : {0, 1}) {
        const double ex = hx + 3 + k * 14, ey = hy - 2;
        eye(cr, ex, ey, 4.5, 0.6, 0.2, 0.2 + 0.2 * anger);
        cairo_arc(cr, ex, ey, 6.5, 0, 2 * M_PI);
        paint::rgb(cr, paint::kInk);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        // The sign flips between the eyes so that the inner ends of both brows drop. At anger 1
        // the left brow runs from 12 above the eye's centre to 6 above it, and the right one
        // mirrors that; at 0 both are level.
        const double tilt = (k ? -1 : 1) * 3 * anger;
        limb(cr, ex - 6, ey - 9 - tilt, ex + 6, ey - 9 + tilt, 2, kHair);
    }
    blob(cr, hx + 16, hy + 6, 6, 5, 0xE8A07C, 2.5);
    const double mh = 2 + 9 * mouth;
    blob(cr, hx + 9, hy + 15, 7 + 2 * mouth, mh, 0x6A1A22, 3);
    // Teeth and tongue wait until the mouth has room for them: at 0.3 its half height is 4.7,
    // enough for the 4-unit teeth hanging from its upper edge.
    if (mouth > 0.3) {
        cairo_rectangle(cr, hx + 7, hy + 15 - mh + 1, 4, 4);
        paint::fill_outline(cr, 0xFFFFFF, 1.5);
        blob(cr, hx + 10, hy + 15 + mh * 0.5, 4, mh * 0.3, 0xE8607A, 0);
    }
    paint::rgb(cr, paint::kInk, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, hx - 4, hy + 10);
    cairo_line_to(cr, hx - 1, hy + 14);
    cairo_stroke(cr);
}

// Three short strokes fanning out from the shouting mouth, jumping a little every other frame.
void shout_lines(cairo_t* cr, double mx, double my, int frame) {
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = -1; i <= 1; ++i) {
        // The start radius switches between 26 and 29 on even and odd frames while the length
        // stays 12, so the strokes jump without growing.
        const double a = i * 0.45, r0 = 26 + (frame % 2) * 3;
        cairo_move_to(cr, mx + r0 * std::cos(a), my + r0 * std::sin(a));
        cairo_line_to(cr, mx + (r0 + 12) * std::cos(a), my + (r0 + 12) * std::sin(a));
    }
    cairo_stroke(cr);
}

void draw_granma(cairo_t* cr, int frame, int, int h) {
    // Frame 26, the last of 27, gives exactly t = 1, the time of the final key.
    const double t = frame / 26.0;
    const Build b{90, 30, 28, 0, 0, 42};
    Pose p = pose_at({{0.0, {92, 177, 0.06, -0.05, -0.2, 0.3, 0.3, 0.5, 0, 0, 0, 0, 0.1, 0}},
                      {0.2, {92, 179, 0.05, 0, -0.4, 0.4, 1.0, 0.6, 0, 0, 0, 0, 0.3, 0.8}},
                      {0.38, {92, 175, 0.0, 0.05, -2.6, -0.5, 1.75, 0.75, 0, 0, 0, 0, 1, 2.3}},
                      {1.0, {92, 175, 0.0, 0.05, -2.5, -0.5, 1.7, 0.8, 0, 0, 0, 0, 1, 2.4}}},
                     t);
    // The tremble starts once the cane is up, first on frame 10, where 10 / 26 is 0.385. Until
    // then it is zero and the keyed movement plays unchanged.
    const double shake = t > 0.38 ? std::sin(frame * 2.1) : 0;
    p[kArmF1] += 0.12 * shake;
    p[kArmF2] += 0.2 * shake;
    // The other arm uses the same speed but is 1.5 radians ahead, so the two arms don't shake in
    // step.
    p[kArmB1] += 0.15 * (t > 0.38 ? std::sin(frame * 2.1 + 1.5) : 0);
    // The body dips by up to 2 units on the same sine that opens the mouth below, so each shout
    // moves both.
    p[kY] += t > 0.38 ? 2 * std::fabs(std::sin(frame * 0.9)) : 0;
    p[kAux] += 0.35 * shake;
    // Replaces the keyed mouth with a value between 0.65 and 1. That stays above the 0.6 test
    // further down, so the shout lines remain on through this phase.
    if (t > 0.38) p[kMouth] = 0.65 + 0.35 * std::fabs(std::sin(frame * 0.9));
    // The joints are computed from the pose as it stands here, so changes to the pose have to come
    // before this call.
    const Joints j = solve(p, b);
    // The rig has a single shoulder point, so each arm is moved 26 units sideways as a whole to
    // reach the edge of the wide body.
    auto at = [&](Pt q, double dx) { return Pt{q.first + dx, q.second}; };
    // NOTE: the head is pinned under the cap's place (90, -160 from the anchor), whatever the body does.
    const double hx = 94, hy = 62;
    const double sx = j.shoulder.first, sy = j.shoulder.second;
    // This arm is painted before the cardigan and so comes out from behind it; the cane arm waits
    // until after the head, to pass in front.
    limb3(cr, at(j.shoulder, -26), at(j.elbow[0], -26), at(j.hand[0], -26), 15, 0x7A3FA0);
    blob(cr, j.hand[0].first - 26, j.hand[0].second, 9, 9, kOldSkin, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, sx - 34, sy + 8);
    cairo_curve_to(cr, sx - 40, sy - 14, sx + 34, sy - 14, sx + 30, sy + 8);
    // The hem runs 6 units past the canvas bottom, which hides its outline there.
    cairo_line_to(cr, j.hip.first + 44, h + 6);
    cairo_line_to(cr, j.hip.first - 48, h + 6);
    cairo_close_path(cr);
    paint::fill_outline(cr, kCardigan);
    limb(cr, j.hip.first - 2, sy + 10, j.hip.first - 2, h + 6, 3, 0x6A3590);
    // The neck joins the pinned head to the moving shoulders, so it takes up the difference when
    // the body dips.
    limb(cr, hx - 6, hy + 16, hx - 4, sy - 2, 14, kOldSkin);
    for (int i = -3; i <= 3; ++i) blob(cr, sx + 2 + i * 6, sy + 2 + 0.6 * i * i, 2.6, 2.6, 0xFFFFFF, 1.2);
    granny_head(cr, hx, hy, p[kMouth], smooth(t * 3));
    if (p[kMouth] > 0.6) shout_lines(cr, hx + 9, hy + 15, frame);
    const Pt fh = at(j.hand[1], 26);
    limb3(cr, at(j.shoulder, 26), at(j.elbow[1], 26), fh, 16, kCardigan);
    // The cane goes between the sleeve and the fist, and the hand painted over it makes it look
    // gripped.
    cane(cr, fh, p[kAux]);
    blob(cr, fh.first, fh.second, 9, 8, kOldSkin, 3);
}

// The two heights are in canvas units with y growing downwards. Scenery, poses, clipping and
// splash all use them, but the matching x positions, such as 112 for the landing, are plain
// numbers in several places.
constexpr double kRoof = 132, kWater = 242, kKidScale = 1.3;

// Walls and water overshoot the canvas so that their outer outlines fall outside it. The pool is
// painted after the house and covers the foot of its wall, from x = 44 to 56.
void house_and_pool(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, -6, kRoof, 62, h);
    paint::fill_outline(cr, 0xF4D58D);
    cairo_rectangle(cr, 10, kRoof + 34, 28, 34);
    paint::fill_outline(cr, 0x8FD3FF, 3);
    limb(cr, 24, kRoof + 34, 24, kRoof + 68, 1, paint::kInk);
    cairo_rectangle(cr, -6, kRoof - 8, 68, 12);
    paint::fill_outline(cr, 0xC0392B);
    cairo_rectangle(cr, 44, kWater - 8, w + 10, 10);
    paint::fill_outline(cr, 0xEDEFF2, 3);
    cairo_rectangle(cr, 44, kWater, w + 10, h - kWater + 6);
    paint::fill_outline(cr, 0x2FA8E8, 3);
    paint::rgb(cr, 0xFFFFFF, 0.45);
    cairo_set_line_width(cr, 3);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 60 + i * 28, kWater + 14 + (i % 2) * 12);
        cairo_line_to(cr, 76 + i * 28, kWater + 14 + (i % 2) * 12);
    }
    cairo_stroke(cr);
}

void kid(cairo_t* cr, const Pose& p) {
    constexpr std::uint32_t skin = 0xE9B48A, shirt = 0xE63B2E, shorts = 0x2F5FD0;
    const Build b{24, 13, 12, 14, 14, 13};
    const Joints j = solve(p, b);
    cairo_save(cr);
    // Scales the figure about (kX, kY), so that point stays where the pose put it and everything
    // else spreads from it: a joint 10 units below it is drawn 13 below.
    cairo_translate(cr, p[kX], p[kY]);
    cairo_scale(cr, kKidScale, kKidScale);
    cairo_translate(cr, -p[kX], -p[kY]);
    // Limbs with index 0 go behind the torso and those with index 1 in front, with the front arm
    // last so that it can cross the head.
    limb3(cr, j.shoulder, j.elbow[0], j.hand[0], 6, skin);
    limb3(cr, j.hip, j.knee[0], j.foot[0], 7, skin);
    blob(cr, j.foot[0].first + 2, j.foot[0].second, 5, 3.5, 0xFFFFFF, 3);
    limb(cr, j.hip.first, j.hip.second, j.chest.first, j.chest.second, 17, shirt);
    blob(cr, j.hip.first, j.hip.second, 11, 8, shorts, 3);
    limb3(cr, j.hip, j.knee[1], j.foot[1], 7, skin);
    blob(cr, j.foot[1].first + 2, j.foot[1].second, 5, 3.5, 0xFFFFFF, 3);
    cairo_save(cr);
    cairo_translate(cr, j.head.first, j.head.second);
    // The head adds the body's angle to its own and so goes round with the body during the flip.
    cairo_rotate(cr, p[kBody] + p[kHead]);
    blob(cr, 0, 0, 11, 12, skin, 3);
    blob(cr, -2, -9, 10, 5, 0x4A2A14, 0);
    eye(cr, 5, -2, 3, 0.6, 0);
    blob(cr, 5, 5, 3 + p[kMouth] * 1.5, 1 + p[kMouth] * 3.5, 0x6A1A22, 2);
    cairo_restore(cr);
    limb3(cr, j.shoulder, j.elbow[1], j.hand[1], 6, skin);
    blob(cr, j.hand[1].first, j.hand[1].second, 4, 4, skin, 2.5);
    cairo_restore(cr);
}

Pose kid_pose(double f) {
    // Hyping on the roof (fist pumps), crouch, one flip through the air, into the pool at frame 44.
    const double pump = std::sin(f * M_PI / 3 + 0.7);
    // Distances above the roof are multiplied by the kid's scale because the figure is enlarged
    // about this point. They come to 94.3 standing, 103.4 crouching and 67 at the leap, where a
    // smaller number is higher up.
    constexpr double stand = kRoof - 29 * kKidScale, crouch = kRoof - 22 * kKidScale, leap = kRoof - 50 * kKidScale;
    Pose p = pose_at({{0, {30, stand, 0, 0, 2.8, 0.3, 2.6, 0.5, 0, 0, 0, 0, 1, 0}},
                      {17, {30, stand, 0, 0, 2.8, 0.3, 2.6, 0.5, 0, 0, 0, 0, 1, 0}},
                      {22, {32, crouch, 0.5, -0.3, -0.8, 0.3, -0.6, 0.3, 1.1, 1.6, 0.9, 1.6, 0.4, 0}},
                      {26, {44, leap, 0.1, 0, 3.0, 0, 2.9, 0, -0.3, 0.3, 0.6, 0.4, 1, 0}}},
                     f);
    // The keys merely hold a stance until frame 17, and the pumping is laid over it. The arms take
    // the sine with opposite signs, so one rises as the other falls, and the six-frame period
    // gives nearly three pumps.
    if (f < 18) {
        p[kY] += 2 * std::fabs(pump);
        p[kArmF1] = 2.4 + 0.6 * pump;
        p[kArmB1] = 2.6 - 0.6 * pump;
        p[kLegF1] = p[kLegB1] = 0.1 * std::fabs(pump);
        p[kLegF2] = p[kLegB2] = 0.2 * std::fabs(pump);
    }
    // From here formulas replace the last key, with u going from 0 at frame 26 to 1 at frame 44.
    // The position starts at the key's own (44, leap), so the change of method causes no jump.
    if (f > 26) {
        const double u = clamp01((f - 26) / 18.0);
        p[kX] = lerp(44, 112, u);
        // The parabola is zero at both ends and lifts the middle of the path by 35: halfway down,
        // y is 131.5 instead of 166.5. The flight ends 24 below the water line, where the clip
        // hides the body.
        p[kY] = lerp(leap, kWater + 24, u) - 140 * u * (1 - u);
        p[kBody] = 0.1 + smooth(u) * 2 * M_PI;
        // Zero at take-off and entry and 1 halfway, so the limbs fold for the middle of the flip
        // and stretch out again for the water.
        const double tuck = std::sin(u * M_PI);
        p[kArmF1] = lerp(2.9, 0.6, tuck);
        p[kArmB1] = lerp(3.0, 0.5, tuck);
        p[kArmF2] = p[kArmB2] = lerp(0, 1.6, tuck);
        p[kLegF1] = p[kLegB1] = lerp(0.3, 1.8, tuck);
        p[kLegF2] = p[kLegB2] = lerp(0.3, 2.4, tuck);
    }
    return p;
}

void splash(cairo_t* cr, double f) {
    const double u = (f - 44) / 20.0;
    // The caller runs this on every frame, so times before 44 and after 72 are turned away here.
    if (u < 0 || u > 1.4) return;
    // The crown peaks at 130 on frame 54 and is forced to zero from frame 64 on.
    const double height = 130 * std::sin(clamp01(u) * M_PI) * (u < 1 ? 1 : 0);
    paint::Rng rng(77);
    if (height > 2) {
        // A crown of water tongues fanning out of the pool, outlined as one shape.
        cairo_new_path(cr);
        for (int i = 0; i < 7; ++i) {
            const double spread = (i - 3) / 3.0, ht = height * (1 - 0.45 * std::fabs(spread)) * rng.range(0.85, 1.1);
            // Cairo keeps path points already transformed, so each tongue can have its own tilt
            // and still stay in one shared path after the restore. That path is then stroked and
            // filled as a single shape.
            cairo_save(cr);
            cairo_translate(cr, 112 + spread * 10, kWater + 4);
            cairo_rotate(cr, spread * 0.55);
            flame(cr, 0, 0, 9, ht, 4 * spread);
            cairo_restore(cr);
        }
        paint::rgb(cr, paint::kInk);
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        paint::rgb(cr, 0xBFE8FF);
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) {
        const double vx = rng.range(-2.6, 2.6), vy = rng.range(-7, -4), k = (f - 44) * 1.4;
        // Each drop follows a parabola and is skipped once it falls back to the surface. With vy =
        // -5 it is at y = 209 on frame 54, where k is 14, and meets the water around frame 61.
        const double x = 112 + vx * k, y = kWater - 6 + vy * k + 0.22 * k * k;
        if (y < kWater) blob(cr, x, y, 4, 4, 0xDFF4FF, 2.5);
    }
    // The foam grows from nothing and starts to shrink at frame 50, reaching size zero at frame
    // 62.
    cloud(cr, 112, kWater, 28 * clamp01(u * 3) * (1 - clamp01((u - 0.3) / 0.6)), 7, 78, 0xFFFFFF, 1, 3);
}

void yolo_word(cairo_t* cr, double f) {
    static const char* letters[] = {"Y", "O", "L", "O"};
    const std::uint32_t cols[] = {0xFFD23F, 0xFF5FA2, 0x5FE0FF, 0x9BFF5F};
    // The fade runs from frame 70 to 76, so the word is gone on the last of the clip's 77 frames.
    const double fade = 1 - clamp01((f - 70) / 6.0);
    for (int i = 0; i < 4; ++i) {
        // Letters start two frames apart, at 45, 47, 49 and 51, and each takes five frames to
        // swell.
        const double k = (f - 45 - i * 2) / 5.0;
        // Skipping k = 0 also keeps a zero scale away from Cairo, which would put the context into
        // an error state.
        if (k <= 0 || fade <= 0) continue;
        // Both halves meet at 1.25 when k is 1: the letter swells past full size, then a decaying
        // cosine rocks it back to 1.
        const double pop = k < 1 ? smooth(k) * 1.25 : 1 + 0.25 * std::exp(-(k - 1) * 2) * std::cos((k - 1) * 5);
        cairo_save(cr);
        cairo_translate(cr, 38 + i * 31, 140 + 6 * std::sin(f * 0.5 + i));
        cairo_rotate(cr, 0.2 * std::sin(f * 0.4 + i * 1.7));
        cairo_scale(cr, pop, pop);
        // The letter is painted into a group so that it fades as one picture; fading its layers
        // singly would let the lower ones show through.
        cairo_push_group(cr);
        paint::text(cr, letters[i], "Bebas Neue", 58, 0, 0, cols[i], 5);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, fade);
        cairo_restore(cr);
    }
}

void draw_yolooo(cairo_t* cr, int frame, int w, int h) {
    const double f = frame;
    house_and_pool(cr, w, h);
    if (f < 45) {
        // The clip at the water line is needed only near the end of the fall, and it makes the kid
        // sink into the pool instead of being drawn over it.
        if (f > 36) {
            cairo_save(cr);
            cairo_rectangle(cr, 0, 0, w, kWater);
            cairo_clip(cr);
            kid(cr, kid_pose(f));
            cairo_restore(cr);
        } else {
            kid(cr, kid_pose(f));
        }
    }
    if (f >= 58) {
        // Head and a thumbs-up bob back out of the water.
        const double up = smooth((f - 58) / 6.0);
        const double y = kWater + 12 - 20 * up + 2 * std::sin(f * 0.6);
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, w, kWater + 2);
        cairo_clip(cr);
        // Enlarges the swimmer about a point on the surface, so heights relative to the water grow
        // by 1.3 while the water line itself stays put.
        cairo_translate(cr, 116, kWater);
        cairo_scale(cr, kKidScale, kKidScale);
        cairo_translate(cr, -116, -kWater);
        blob(cr, 124, y, 11, 12, 0xE9B48A, 3);
        blob(cr, 122, y - 9, 10, 5, 0x4A2A14, 0);
        eye(cr, 129, y - 2, 3, 0.2, 0);
        // The hand rises by 12 * up on top of the head's own movement, so the thumb comes out
        // further than the head.
        limb(cr, 104, y + 16, 100, y - 10 * up, 6, 0xE9B48A);
        blob(cr, 100, y - 12 * up, 5, 5, 0xE9B48A, 2.5);
        limb(cr, 100, y - 12 * up - 3, 100, y - 12 * up - 10, 2.5, 0xE9B48A);
        cairo_restore(cr);
        paint::rgb(cr, 0xFFFFFF, 0.8);
        cairo_set_line_width(cr, 2.5);
        // The ripple is drawn after the restore, free of the clip and the scale, and widens by 0.8
        // per frame.
        ellipse(cr, 120, kWater + 3, 18 + (f - 58) * 0.8, 3);
        cairo_stroke(cr);
    }
    // Splash and lettering come last so that they cover the kid and the scenery.
    splash(cr, f);
    yolo_word(cr, f);
}

}  // namespace

void add_yolo_art(Catalogue& c) {
    // With the anchor at (0, 200), the cap's place is canvas point (90, 40). The head centred at y
    // = 62 with a half height of 23 tops out at 39, so the anchor and the head position have to
    // change together.
    c.sprites.push_back(sprite("sGranma", 27, 168, 200, 0, 200, draw_granma, 1.8));
    c.sprites.push_back(sprite("sYolooo", 77, 168, 280, 84, 280, draw_yolooo, 1.8));
}

}  // namespace bake::fx
