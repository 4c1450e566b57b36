// Weapon art for the camera's sequences: the sniper rifle raised to the eye, its scope view, the two
// pistols that rise, fire and sink, and the props the screen takes damage with (holes, cracks, fire).
#include <cmath>

#include "art_effects.h"
#include "paint.h"

namespace bake::fx {
namespace {

// Registers six sprites, each with a draw function that takes a frame number and the canvas size
// and paints that frame with Cairo. The animated ones turn the frame into an eased pose or a loop
// phase before placing their shapes; the still ones ignore it. Uneven detail comes from generators
// seeded with constants, or with a value built from the frame. Painting order is depth order
// throughout, so moving a call changes what covers what.
constexpr std::uint32_t kSkin = 0xE8B48A;
constexpr std::uint32_t kSleeve = 0x4E6B34;
constexpr std::uint32_t kGunMetal = 0x3A3F47;
constexpr std::uint32_t kBarrel = 0x2A2E33;

// Only adds a closed polygon to the path, so the caller must fill or stroke it next. Starting a
// new sub-path drops the current point, which makes the first cairo_line_to act as a move and
// keeps any earlier shape from being joined on.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_sub_path(cr);
    for (const auto& p : pts) cairo_line_to(cr, p.first, p.second);
    cairo_close_path(cr);
}

// The rifle in its own frame: muzzle towards -x, butt at x = 0.
void rifle_body(cairo_t* cr) {
    poly(cr, {{-345, -9}, {-120, -12}, {-120, 12}, {-345, 9}});
    paint::fill_outline(cr, kBarrel);
    poly(cr, {{-362, -13}, {-335, -13}, {-335, 13}, {-362, 13}});
    paint::fill_outline(cr, 0x1E2125);
    // The stock runs from x = -10 to 140, so the origin that draw_rifle rotates and scales about
    // lies near its front end.
    poly(cr, {{-10, -22}, {130, -30}, {140, 44}, {110, 48}, {60, 20}, {-10, 24}});
    paint::fill_outline(cr, 0x8B4A22);
    poly(cr, {{20, -12}, {100, -20}, {104, -8}, {24, 0}});
    paint::rgb(cr, 0xB36A35);
    cairo_fill(cr);
    // Painted after the barrel and stock to hide their inner ends: the barrel stops at x = -120
    // and the stock starts at -10, both inside this -150 to 14 span.
    poly(cr, {{-150, -18}, {10, -22}, {14, 24}, {-150, 20}});
    paint::fill_outline(cr, kGunMetal);
    poly(cr, {{-40, 20}, {-10, 20}, {0, 62}, {-28, 62}});
    paint::fill_outline(cr, 0x22252A);
    // Scope: tube, objective bell, eyepiece.
    poly(cr, {{-175, -66}, {-150, -58}, {-40, -52}, {-40, -30}, {-150, -26}, {-175, -20}});
    paint::fill_outline(cr, 0x22252A);
    poly(cr, {{-40, -58}, {-5, -62}, {-5, -22}, {-40, -26}});
    paint::fill_outline(cr, 0x22252A);
    blob(cr, -110, -24, 10, 6, 0x22252A, 3);
    blob(cr, -70, -24, 10, 6, 0x22252A, 3);
    blob(cr, -176, -43, 6, 22, 0x5FB8FF, 3);
    paint::shine(cr, -178, -50, 3, 9, 0.8);
    paint::shine(cr, -100, -52, 50, 3, 0.35);
    limb(cr, 0, -26, 14, -46, 6, 0x1E2125);
    blob(cr, 16, -48, 8, 8, 0x1E2125, 3);
}

// The frame over 12 reaches 1 on the last of the 13 frames. With p at 1 the rifle stands at (330,
// 160), turned 12 degrees and scaled 1.35, and the factor 1 - p has faded the bob to nothing.
void draw_rifle(cairo_t* cr, int frame, int w, int h) {
    const double p = smooth(frame / 12.0);
    const double bob = std::sin(frame * 0.9) * 3 * (1 - p);
    const double px = lerp(360, 330, p), py = lerp(300, 160, p) + bob;
    const double ang = deg(lerp(34, 12, p));
    const double sc = lerp(0.8, 1.35, p);
    // Repeats by hand the translate, rotate and scale applied to the rifle below, so that hands
    // and sleeves drawn in plain canvas units still meet it. Change both together. With p at 1 the
    // grip point (-14, 46) lands near (298.6, 216.8).
    auto to_screen = [&](double x, double y) {
        const double c = std::cos(ang), s = std::sin(ang);
        return std::pair<double, double>{px + sc * (x * c - y * s), py + sc * (x * s + y * c)};
    };
    const auto front = to_screen(-170, 22), grip = to_screen(-14, 46);
    // This sleeve goes under the rifle, while the hand at its end is painted after it and closes
    // over the gun. The rear arm comes last, in front of everything.
    limb(cr, w * 0.05, h + 40, front.first, front.second + 12, 44, kSleeve);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    cairo_rotate(cr, ang);
    cairo_scale(cr, sc, sc);
    rifle_body(cr);
    cairo_restore(cr);
    blob(cr, front.first, front.second, 22, 16, 0x3B3B3B);
    limb(cr, w + 30, h + 40, grip.first + 10, grip.second + 10, 50, kSleeve);
    blob(cr, grip.first, grip.second, 24, 20, 0x3B3B3B);
}

void draw_scope(cairo_t* cr, int, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = 108;
    // Under the even-odd rule the circle inside the rectangle counts twice and stays unpainted,
    // which leaves a round window in the black. The rule persists in the context, so it is set
    // back to winding before the later fills.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    paint::rgb(cr, 0x080808);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The shading is fully transparent out to 0.7 of the radius, 75.6 px, then darkens to 0.75
    // alpha at the rim.
    cairo_pattern_t* vig = cairo_pattern_create_radial(cx, cy, r * 0.7, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(vig, 0, 0.05, 0.1, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(vig, 1, 0.02, 0.05, 0.1, 0.75);
    cairo_set_source(cr, vig);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(vig);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    // Thick posts run from the rim in to 0.45 of the radius, 48.6 px from the centre, leaving only
    // the thin hairs inside.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * r, cy);
        cairo_line_to(cr, cx + side * r * 0.45, cy);
        cairo_move_to(cr, cx, cy + side * r);
        cairo_line_to(cr, cx, cy + side * r * 0.45);
    }
    cairo_stroke(cr);
    // Dots sit 9, 18, 27 and 36 px out, short of the posts. Each is filled before the next arc
    // starts, because an arc added to a pending path gets a joining line.
    for (int i = 1; i <= 4; ++i)
        for (int side : {-1, 1}) {
            cairo_arc(cr, cx + side * i * 9, cy, 1.6, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_arc(cr, cx, cy + side * i * 9, 1.6, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    paint::rgb(cr, 0xFF2020);
    cairo_arc(cr, cx, cy, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    paint::shine(cr, cx - r * 0.45, cy - r * 0.5, r * 0.3, r * 0.14, 0.18);
}

// A pistol in profile pointing along +x, its grip at the origin; the fist is drawn around the grip.
void pistol(cairo_t* cr, double recoil, bool flash, std::uint64_t seed) {
    const double back = recoil * 10;
    if (flash) muzzle_flash(cr, 96, -26, 30, 0, seed);
    poly(cr, {{-6, -14}, {14, -14}, {18, 40}, {-6, 44}, {-14, 38}});
    paint::fill_outline(cr, 0x26292E);
    // Clears any leftover current point, from which the arc would otherwise draw a stray line.
    cairo_new_path(cr);
    cairo_arc(cr, 30, -6, 11, 0, M_PI);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    poly(cr, {{-10, -18}, {70, -18}, {70, -6}, {-10, -6}});
    paint::fill_outline(cr, 0x3A3F47);
    cairo_rectangle(cr, 70, -28, 18, 10);
    paint::fill_outline(cr, 0x1E2125, 3);
    poly(cr, {{-14 - back, -36}, {88 - back, -36}, {88 - back, -18}, {-14 - back, -18}});
    paint::fill_outline(cr, 0x9AA2AC);
    cairo_rectangle(cr, -8 - back, -32, 90, 5);
    paint::rgb(cr, 0xD4DAE0);
    cairo_fill(cr);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -8 - back + i * 5, -26);
        cairo_line_to(cr, -8 - back + i * 5, -19);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 80 - back, -41, 5, 5);
    cairo_rectangle(cr, -12 - back, -41, 7, 5);
    cairo_fill(cr);
    // The fist round the grip: a squared hand with the curled fingers' creases and the thumb on top
    // (a plain round blob read as a bald head).
    paint::rounded_rect(cr, -16, -4, 38, 44, 11);
    paint::fill_outline(cr, kSkin);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double y : {8.0, 18.0, 28.0}) {
        cairo_move_to(cr, 20, y);
        cairo_curve_to(cr, 12, y + 3, 4, y + 3, -2, y + 1);
    }
    cairo_stroke(cr);
    limb(cr, -6, -5, 24, -5, 9, kSkin);
}

void draw_guns(cairo_t* cr, int frame, int w, int h) {
    // The rise ends at frame 7, one frame before the first shot. Later frames pass values well
    // above 1, so the held pose depends on smooth levelling off there.
    const double rise = smooth(frame / 7.0);
    for (int side : {-1, 1}) {
        // Shots alternate between the guns, eight per 37-frame loop so frame 44 runs on into frame 8.
        double recoil = 0;
        bool flash = false;
        if (frame >= 8) {
            // Each gun goes through eight cycles in 37 frames, the right one half a cycle behind.
            // At frame 8 the left phase is 0, giving full recoil and a flash, while the right is
            // at 0.5; at frame 11 the right wraps to about 0.15 and flashes. Frame 45 would give
            // the phases of frame 8 again.
            const double ph = std::fmod((frame - 8) / 37.0 * 8 + (side > 0 ? 0.5 : 0), 1.0);
            recoil = std::exp(-ph * 5);
            flash = ph < 0.2;
        }
        const double sway = std::sin((frame - 8) / 37.0 * 4 * M_PI + side) * 4;  // loops with the shots
        const double gx = w / 2.0 + side * 70 + sway, gy = h + 80 - rise * 120 + recoil * 8;
        limb(cr, w / 2.0 + side * 140, h + 60, gx + side * 4, gy + 30, 42, kSleeve);
        cairo_save(cr);
        cairo_translate(cr, gx, gy);
        // The mirror is issued before the rotation, so one angle serves both guns: each points up
        // and inwards, and recoil tips it up to 12 degrees nearer the vertical.
        cairo_scale(cr, -side, 1);
        cairo_rotate(cr, deg(-62 - recoil * 12));
        pistol(cr, recoil, flash, 7 + frame * 3 + (side > 0 ? 1 : 0));
        cairo_restore(cr);
        // The spent case shows only while recoil is above 0.5. As recoil decays it drifts towards
        // the middle and upwards, starting 30 px inwards from the gun.
        if (recoil > 0.5 && frame >= 8) {
            cairo_save(cr);
            cairo_translate(cr, gx - side * (30 + (1 - recoil) * 50), gy - 90 - (1 - recoil) * 30);
            cairo_rotate(cr, frame * 1.3);
            cairo_rectangle(cr, -3, -6, 6, 12);
            paint::fill_outline(cr, 0xE0B040, 2);
            cairo_restore(cr);
        }
    }
}

void draw_bullet_hole(cairo_t* cr, int, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0;
    paint::Rng rng(41);
    paint::rgb(cr, 0xFFFFFF, 0.85);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 9; ++i) {
        // Rays are 0.698 radians apart and the jitter of two neighbours adds up to at most 0.6, so
        // they keep their order. Adding or reordering draws from rng reshapes the rays that
        // follow.
        const double a = 2 * M_PI * i / 9 + rng.range(-0.3, 0.3), len = rng.range(18, 31);
        cairo_move_to(cr, cx, cy);
        // The midpoint is turned 0.2 radians off the ray's direction, which puts a kink in it.
        const double mx = cx + std::cos(a + 0.2) * len * 0.5, my = cy + std::sin(a + 0.2) * len * 0.5;
        cairo_line_to(cr, mx, my);
        cairo_line_to(cr, cx + std::cos(a) * len, cy + std::sin(a) * len);
    }
    // One stroke for all rays keeps the translucent white even where they meet at the centre.
    cairo_stroke(cr);
    paint::rgb(cr, 0xFFFFFF, 0.35);
    cairo_arc(cr, cx, cy, 12, 0, 2 * M_PI);
    cairo_fill(cr);
    blob(cr, cx, cy, 8, 7.5, 0x111111, 3);
    paint::rgb(cr, 0x666666);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, cx, cy, 6, M_PI, 1.6 * M_PI);
    cairo_stroke(cr);
}

void draw_crack(cairo_t* cr, int, int w, int h) {
    const double cx = w * 0.52, cy = h * 0.47;
    paint::Rng rng(99);
    const int rays = 15;
    double ang[rays], len[rays];
    for (int i = 0; i < rays; ++i) {
        ang[i] = 2 * M_PI * i / rays + rng.range(-0.15, 0.15);
        len[i] = rng.range(180, 330);
    }
    auto line = [&](double width, double alpha, std::uint32_t col, double dx) {
        paint::rgb(cr, col, alpha);
        cairo_set_line_width(cr, width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
        // Reseeding on each call makes every pass trace identical cracks, so the dark rims stay
        // beside the white lines. A generator shared between passes would give each one a
        // different shape.
        paint::Rng jag(7);
        for (int i = 0; i < rays; ++i) {
            cairo_move_to(cr, cx + dx, cy + dx);
            for (int k = 1; k <= 6; ++k) {
                const double r = len[i] * k / 6, a = ang[i] + jag.range(-0.06, 0.06);
                cairo_line_to(cr, cx + dx + r * std::cos(a), cy + dx + r * std::sin(a));
            }
        }
        for (double ring : {22.0, 55.0, 100.0, 160.0}) {
            for (int i = 0; i < rays; ++i) {
                const int j = (i + 1) % rays;
                // A draw below 0.25 drops this segment, which breaks up the rings. The index j
                // wraps, so the last ray connects to the first.
                if (ring > len[i] || ring > len[j] || jag.next() < 0.25) continue;
                const double r1 = ring * jag.range(0.85, 1.15), r2 = ring * jag.range(0.85, 1.15);
                cairo_move_to(cr, cx + dx + r1 * std::cos(ang[i]), cy + dx + r1 * std::sin(ang[i]));
                cairo_line_to(cr, cx + dx + r2 * std::cos(ang[j]), cy + dx + r2 * std::sin(ang[j]));
            }
        }
        cairo_stroke(cr);
    };
    paint::rgb(cr, 0xFFFFFF, 0.22);
    cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
    cairo_fill(cr);
    // NOTE: a dark rim beside each white line keeps the cracks readable on light backgrounds.
    line(6, 0.55, 0x000000, 0);
    line(3.5, 0.45, 0x000000, 1.2);
    line(2, 0.95, 0xFFFFFF, 0);
    blob(cr, cx, cy, 9, 8, 0xFFFFFF, 2);
}

// Flames along the bottom: tongues of uneven width and height that lick and curl (their tips
// sway), in three layers, with small flickers breaking off above them.
void draw_fire(cairo_t* cr, int frame, int w, int h) {
    // One full turn over 16 frames. The sines below use t or 2t, whole numbers of turns, so the
    // last frame leads smoothly into the first.
    const double t = frame / 16.0 * 2 * M_PI;
    const int tongues = 6;
    paint::Rng rng(5150);
    double width[tongues + 1];
    for (double& wd : width) wd = rng.range(0.7, 1.35);
    auto row = [&](double scale, std::uint32_t col, bool outline, double shift) {
        auto shapes = [&] {
            for (int i = 0; i <= tongues; ++i) {
                // Shifts of 1.5 and 2.5 both move a layer a quarter of a tongue's spacing, about 5
                // px at w = 119; the two differ through the phase that shift adds to the sines.
                const double x = w * (i + 0.5 * std::fmod(shift, 1.0)) / tongues;
                const double ht =
                    scale * h * (0.6 + 0.22 * std::sin(t * 2 + i * 1.7 + shift) + 0.12 * std::sin(t + i * 2.9));
                flame(cr, x, h + 2, scale * 16 * width[i] + 4, ht, 8 * std::sin(t + i * 1.3 + shift));
            }
            cairo_rectangle(cr, -2, h - 6 * scale, w + 4, 10);
        };
        cairo_push_group(cr);
        if (outline) {
            // The shapes are traced twice because stroking consumes the path. Filling afterwards
            // hides the inner half of the 8 px line and the edges between overlapping tongues,
            // leaving a 4 px outer contour.
            shapes();
            paint::rgb(cr, paint::kInk);
            cairo_set_line_width(cr, 8);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        shapes();
        paint::rgb(cr, col);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
    row(0.95, 0xE0301E, true, 0);
    row(0.72, 0xFF8A1E, false, 1.5);
    row(0.45, 0xFFD84A, false, 2.5);
    for (int k = 0; k < 3; ++k) {  // flickers: rise, shrink and go out over the loop
        // The three flickers are a third of a loop apart. Over its life each climbs from 0.45 to
        // 0.15 of the height while its radius falls from 6 towards 1.
        const double life = std::fmod(frame / 16.0 + k / 3.0, 1.0);
        const double x = w * (0.2 + 0.3 * k) + 6 * std::sin(t + k), base = h * (0.45 - 0.3 * life);
        const double r = 5 * (1 - life) + 1;
        flame(cr, x, base, r, 3 * r, 2 * std::sin(t * 2 + k));
        paint::fill_outline(cr, k % 2 ? 0xFF8A1E : 0xFFD84A, 2.5);
    }
}

}  // namespace

// Frame counts must match the draw functions: 13 covers the rifle's frames 0 to 12, 45 the guns'
// rise plus one 37-frame loop, and 16 one turn of the fire.
void add_weapon_art(Catalogue& c) {
    c.sprites.push_back(sprite("sRifle", 13, 400, 300, 200, 300, draw_rifle));
    auto scope = sprite("sScope", 1, 239, 400, 119.5, 200, draw_scope, 1.26);
    scope.trim = false;
    c.sprites.push_back(scope);
    c.sprites.push_back(sprite("sGuns", 45, 240, 250, 120, 250, draw_guns, 1.26));
    c.sprites.push_back(sprite("sBulletHole", 1, 64, 64, 32, 32, draw_bullet_hole));
    c.sprites.push_back(sprite("sCrack", 1, 300, 500, 150, 250, draw_crack, 1.02));
    c.sprites.push_back(sprite("sFire", 16, 119, 70, 59.5, 70, draw_fire, 2.55));
}

}  // namespace bake::fx
