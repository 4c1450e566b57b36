// Swarm and prop art for the meme effects: the peeking bearded head, the chip bag and its chips,
// the three psychedelic cats with their glow layers, the soda can and bottles, the running dog and
// its face, and the bill that turns over as it falls.
#include <cmath>

#include "art_effects.h"
#include "paint.h"

namespace bake::fx {
namespace {

// Draws the swarm and prop sprites with cairo and registers them in a catalogue. Each draw
// function paints one frame into a cell of w by h, with y growing downwards, and picks its pose or
// colours from the frame number alone. Shapes are layered back to front, so the order of calls
// decides what hides what. The small path helpers only add to the current path, which their caller
// then fills. The cats are the one two-stage case: a glow frame renders the cat off screen first
// and uses its silhouette as a mask.
constexpr std::uint32_t kFace = 0xF0BE8E;

// t makes one full turn in eight frames, so a ninth frame would equal the first and the loop
// closes without a jump. That 8 has to match the frame count the sprite is registered with. The
// head sways 3 units sideways once per loop and 2 units up and down twice per loop.
void draw_beard(cairo_t* cr, int frame, int, int) {
    const double t = frame / 8.0 * 2 * M_PI;
    const double cx = 72 + 3 * std::sin(t), cy = 72 + 2 * std::cos(t * 2);
    // The wink lasts three frames: 0.6 on frame 4, fully shut on frame 5, 0.6 again on frame 6.
    // Any other frame gives 0, which selects the normal open eye further down.
    const double wink = frame >= 4 && frame <= 6 ? (frame == 5 ? 1 : 0.6) : 0;
    const double brow = 3 * std::sin(t * 2);
    cairo_save(cr);
    // Moving the origin to the head's centre before rotating makes the head tilt about itself by
    // up to 5 degrees, and lets every feature below use offsets from that centre.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, deg(5 * std::sin(t)));
    blob(cr, -52, 0, 10, 14, kFace);
    blob(cr, 52, 0, 10, 14, kFace);
    blob(cr, 0, -4, 50, 56, kFace);
    cairo_new_path(cr);
    cairo_move_to(cr, -52, -6);
    cairo_curve_to(cr, -60, 50, -30, 64, 0, 66);
    cairo_curve_to(cr, 30, 64, 60, 50, 52, -6);
    cairo_curve_to(cr, 40, 20, 20, 12, 0, 14);
    cairo_curve_to(cr, -20, 12, -40, 20, -52, -6);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x6B3A1E);
    cairo_new_path(cr);
    cairo_move_to(cr, -50, -20);
    cairo_curve_to(cr, -56, -70, 56, -70, 50, -20);
    cairo_curve_to(cr, 30, -40, -30, -40, -50, -20);
    paint::fill_outline(cr, 0x6B3A1E);
    // Grin inside the beard.
    cairo_new_path(cr);
    cairo_move_to(cr, -22, 24);
    cairo_curve_to(cr, -12, 44, 12, 44, 22, 24);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0xFFFFFF, 3);
    eye(cr, -18, -12, 10, 0.3, 0.1);
    if (wink > 0) {
        // The height shrinks as the wink closes: 11 * 0.4 + 1 = 5.4 at 0.6, and 1 when fully shut.
        // The + 1 keeps the ellipse from collapsing to zero height.
        blob(cr, 18, -12, 11, 11 * (1 - wink) + 1, kFace, 0);
        cairo_arc(cr, 18, -14, 9, deg(20), deg(160));
        paint::rgb(cr, paint::kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        eye(cr, 18, -12, 10, 0.3, 0.1);
    }
    // The brows move in opposite directions because brow is subtracted here and added for the
    // other one. On frame 1 it is 3, so the left brow rises by 3 while the right one drops by 3.
    limb(cr, -28, -28 - brow, -8, -26 - brow, 5, 0x6B3A1E);
    limb(cr, 8, -26 + brow, 28, -30 + brow, 5, 0x6B3A1E);
    blob(cr, 0, 6, 9, 7, 0xE39A70, 3);
    cairo_restore(cr);
}

// Adds a zigzag edge to the current path and neither starts nor fills one. Odd points sit 6 units
// above y; the last index is even, so the edge ends exactly at (x1, y) and the next curve can
// continue from there. x1 may be less than x0, which runs the edge from right to left.
void crinkle(cairo_t* cr, double x0, double y, double x1, int teeth) {
    for (int i = 0; i <= teeth * 2; ++i) cairo_line_to(cr, x0 + (x1 - x0) * i / (teeth * 2.0), y + (i % 2 ? -6 : 0));
}

// Adds a three-cornered chip as a closed sub-path and leaves the fill to the caller; a path still
// pending would be filled along with it. With turn at 0 the first corner points straight up. Both
// control points of a side sit at 0.62 r, so the middle of the side lies at 0.25 * 0.5 r + 0.75 *
// 0.62 r = 0.59 r, against 0.5 r for a straight side. That gives the slight bulge.
void chip_path(cairo_t* cr, double cx, double cy, double r, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 3; ++i) {
        const double a = turn - M_PI / 2 + 2 * M_PI * i / 3, b = a + 2 * M_PI / 3;
        const double mx = cx + 0.62 * r * std::cos((a + b) / 2), my = cy + 0.62 * r * std::sin((a + b) / 2);
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        cairo_curve_to(cr, mx, my, mx, my, cx + r * std::cos(b), cy + r * std::sin(b));
    }
    cairo_close_path(cr);
}

// Frame 0 is the red bag and any other frame the blue one; the shape is the same. The outline runs
// clockwise: top crinkle, right side, bottom crinkle from right to left, then the left side back
// to (10, 18). Many heights are literal numbers that suit a cell 200 high, so changing the
// registered size does not rescale the art.
void draw_doritos(cairo_t* cr, int frame, int w, int h) {
    const std::uint32_t body = frame == 0 ? 0xE2231A : 0x1E6FD9, band = frame == 0 ? 0xFFB000 : 0x9AD8FF;
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 18);
    crinkle(cr, 10, 18, w - 10, 8);
    cairo_curve_to(cr, w - 2, 70, w - 2, 140, w - 10, h - 14);
    crinkle(cr, w - 10, h - 14, 10, 8);
    cairo_curve_to(cr, 2, 140, 2, 70, 10, 18);
    cairo_close_path(cr);
    paint::fill_outline(cr, body);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 120);
    cairo_curve_to(cr, 50, 90, 110, 150, w - 6, 110);
    cairo_line_to(cr, w - 4, 150);
    cairo_curve_to(cr, 110, 185, 50, 130, 6, 160);
    cairo_close_path(cr);
    paint::fill_outline(cr, band, 0);
    chip_path(cr, w / 2.0, 138, 34, 0.2);
    paint::fill_outline(cr, 0xF5A623);
    paint::text(cr, "RITO", "Bebas Neue", 64, w / 2.0, 62, 0xFFFFFF, 4);
    paint::shine(cr, 40, 60, 14, 40, 0.45);
}

void draw_chitos(cairo_t* cr, int frame, int w, int h) {
    // The second frame turns the chip by half a radian, about 29 degrees.
    chip_path(cr, w / 2.0, h / 2.0 + 2, 20, frame * 0.5);
    paint::fill_outline(cr, frame ? 0xF0962A : 0xF5B335, 3);
    // The seed comes from the frame, 3 or 4, so the two frames do not share a seed for their
    // specks.
    paint::Rng rng(3 + frame);
    paint::rgb(cr, 0xC8501A);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, w / 2.0 + rng.range(-8, 8), h / 2.0 + rng.range(-6, 8), 1.6, 0, 2 * M_PI);
        // Filling inside the loop clears the path after each speck. Without that, cairo_arc would
        // draw a line from the end of the previous speck to the next one.
        cairo_fill(cr);
    }
}

// The leaping cat's body, head left off: the far legs in shade behind, a deep chest, a waist and a
// round rump (a straight body reads as a tube), fore legs reaching ahead under the chin, hind legs
// kicked back, the tail swept up, and tabby stripes over the back.
void flying_cat_body(cairo_t* cr, std::uint32_t f) {
    constexpr std::uint32_t shade = 0x4FB8E0, stripe = 0x2E8FC0;
    limb3(cr, {76, 82}, {90, 98}, {106, 104}, 9, shade);
    limb3(cr, {34, 84}, {22, 100}, {8, 104}, 9, shade);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 70);
    cairo_curve_to(cr, 10, 64, 4, 48, 12, 34);
    paint::outlined_stroke(cr, f, 8, 8 + 2 * paint::kLine);
    cairo_new_path(cr);
    cairo_move_to(cr, 82, 58);
    cairo_curve_to(cr, 66, 56, 50, 62, 40, 62);
    cairo_curve_to(cr, 26, 58, 14, 64, 15, 77);
    cairo_curve_to(cr, 16, 90, 30, 94, 42, 88);
    cairo_curve_to(cr, 54, 84, 64, 90, 76, 90);
    cairo_curve_to(cr, 90, 92, 98, 80, 92, 66);
    cairo_close_path(cr);
    paint::fill_outline(cr, f);
    paint::rgb(cr, stripe);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double x : {34.0, 48.0, 62.0}) {
        cairo_move_to(cr, x - 3, 63);
        cairo_curve_to(cr, x + 1, 66, x + 2, 70, x, 74);
    }
    cairo_stroke(cr);
    limb3(cr, {84, 84}, {98, 94}, {116, 94}, 9, f);
    limb3(cr, {28, 84}, {16, 96}, {5, 97}, 9, f);
    for (const Pt& paw : {Pt{106, 104}, Pt{8, 104}, Pt{116, 94}, Pt{5, 97}})
        blob(cr, paw.first, paw.second, 5, 4, f, 3);
}

// Three cats: sitting, flying stretched out, and a fat round one with its tongue out.
void cat(cairo_t* cr, int n) {
    // n indexes this table without a check, so it must be 0, 1 or 2.
    const std::uint32_t fur[3] = {0xFF7AC8, 0x7AE0FF, 0xFFD23F};
    const std::uint32_t f = fur[n];
    if (n == 0) {
        limb(cr, 70, 100, 100, 70, 10, f);
        blob(cr, 60, 86, 30, 26, f);
    } else if (n == 1) {
        flying_cat_body(cr, f);
    } else {
        blob(cr, 64, 84, 44, 36, f);
        limb(cr, 104, 90, 118, 60, 9, f);
    }
    // The flying cat's head sits forward and lower, over the chest; the other two share a centred
    // head. Ears, eyes and whiskers are all offsets from (hx, hy), so they follow it.
    const double hx = n == 1 ? 94 : 64, hy = n == 1 ? 52 : 48;
    for (int k : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, hx + k * 28, hy - 8);
        cairo_line_to(cr, hx + k * 24, hy - 38);
        cairo_line_to(cr, hx + k * 6, hy - 20);
        cairo_close_path(cr);
        paint::fill_outline(cr, f);
    }
    // Drawn after the ears so that the head hides their base corners, which lie inside this
    // ellipse.
    blob(cr, hx, hy, 30, 25, f);
    eye(cr, hx - 12, hy - 4, 8, 0.2, -0.2);
    eye(cr, hx + 12, hy - 4, 8, 0.2, -0.2);
    blob(cr, hx, hy + 6, 4, 3, 0xFF4F8B, 2);
    if (n == 2) blob(cr, hx, hy + 16, 6, 8, 0xFF4F8B, 3);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 2);
    for (int k : {-1, 1})
        for (int j = 0; j < 2; ++j) {
            cairo_move_to(cr, hx + k * 12, hy + 8 + j * 4);
            cairo_line_to(cr, hx + k * 34, hy + 4 + j * 8);
        }
    cairo_stroke(cr);
}

// The glow layer: the cat's silhouette grown by rings of fading white (the game tints it).
void cat_glow(cairo_t* cr, int n) {
    // Redirects drawing to an off-screen group, so the coloured cat never reaches the frame
    // itself. Popping the group hands back a pattern, of which cairo_mask uses only the alpha; the
    // fur colour therefore has no effect on the glow.
    cairo_push_group(cr);
    cat(cr, n);
    cairo_pattern_t* shape = cairo_pop_group(cr);
    // Rings go from the outside in, at radii 14, 10.5, 7 and 3.5, with 12 shifted copies each.
    // Alpha is 0.5 / ring, so it rises from 0.125 to 0.5, and overlapping copies build up towards
    // the cat.
    for (int ring = 4; ring >= 1; --ring) {
        const double r = ring * 3.5;
        for (int i = 0; i < 12; ++i) {
            const double a = 2 * M_PI * i / 12;
            // Save and restore keep each shift relative to the cat's own position; otherwise the
            // twelve offsets would add up.
            cairo_save(cr);
            cairo_translate(cr, r * std::cos(a), r * std::sin(a));
            cairo_set_source_rgba(cr, 1, 1, 1, 0.5 / ring);
            cairo_mask(cr, shape);
            cairo_restore(cr);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // A last unshifted pass in opaque white makes the silhouette itself solid.
    cairo_mask(cr, shape);
    // The pattern returned by cairo_pop_group belongs to the caller, so it has to be released
    // here.
    cairo_pattern_destroy(shape);
}

void draw_psy_cats(cairo_t* cr, int frame, int w, int h) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    // As big as each cat's glow layer allows inside the cell (the blue one lies stretched out).
    const double k = frame / 2 == 1 ? 0.74 : 0.82;
    cairo_scale(cr, k, k);
    cairo_translate(cr, -64, -64);
    if (frame % 2)
        cat_glow(cr, frame / 2);
    else
        cat(cr, frame / 2);
}

void draw_mtn(cairo_t* cr, int, int w, int h) {
    const double x0 = 16, x1 = w - 16;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 10, 30);
    cairo_line_to(cr, x1 - 10, 30);
    cairo_line_to(cr, x1, 52);
    cairo_line_to(cr, x1, h - 30);
    cairo_line_to(cr, x1 - 12, h - 10);
    cairo_line_to(cr, x0 + 12, h - 10);
    cairo_line_to(cr, x0, h - 30);
    cairo_line_to(cr, x0, 52);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x1FA83A);
    // The lid's half-width is worked out from the body so that it spans the top edge exactly: with
    // w at 160 it is 128 / 2 - 10 = 54, covering x from 26 to 134.
    blob(cr, w / 2.0, 32, (x1 - x0) / 2 - 10, 10, 0xC9CED6);
    limb(cr, w / 2.0 - 10, 30, w / 2.0 + 14, 28, 6, 0x9AA1AB);
    cairo_rectangle(cr, x0 + 2, h - 34, x1 - x0 - 4, 12);
    paint::rgb(cr, 0xC9CED6);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + 6, 190);
    // The peaks use literal x positions while the base follows the can's sides, so they are
    // centred only for a width of 160.
    cairo_line_to(cr, 60, 120);
    cairo_line_to(cr, 80, 150);
    cairo_line_to(cr, 100, 110);
    cairo_line_to(cr, x1 - 6, 190);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x0E5E22, 3);
    paint::text(cr, "FOUNTAIN", "Bebas Neue", 40, w / 2.0, 90, 0xFFFFFF, 3);
    paint::text(cr, "PEW", "Bebas Neue", 78, w / 2.0, 215, 0xE8FF3A, 4);
    paint::shine(cr, x0 + 22, h / 2.0, 10, h * 0.35, 0.5);
}

// Drawn in an 80 x 200 design and scaled to the frame: the shop row shows the bottle at the game's
// scale, the effect at twice that, so the frame is large enough to fill the row's stage.
void draw_mtn_bottle(cairo_t* cr, int frame, int w, int) {
    cairo_scale(cr, w / 80.0, w / 80.0);
    const double cx = 40, h = 200;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 10, 24);
    cairo_line_to(cr, cx + 10, 24);
    cairo_curve_to(cr, cx + 12, 60, cx + 30, 62, cx + 30, 90);
    cairo_line_to(cr, cx + 30, h - 14);
    cairo_curve_to(cr, cx + 30, h - 4, cx - 30, h - 4, cx - 30, h - 14);
    cairo_line_to(cr, cx - 30, 90);
    cairo_curve_to(cr, cx - 30, 62, cx - 12, 60, cx - 10, 24);
    cairo_close_path(cr);
    paint::fill_outline(cr, 0x36C24A);
    paint::rounded_rect(cr, cx - 13, 8, 26, 20, 4);
    paint::fill_outline(cr, frame ? 0x1A1A1A : 0xD92B1A, 3);
    cairo_rectangle(cr, cx - 30, 100, 60, 58);
    paint::fill_outline(cr, 0x0E5E22, 3);
    paint::text(cr, "PEW", "Bebas Neue", 30, cx, 129, 0xE8FF3A, 2.5);
    paint::Rng rng(frame + 11);
    for (int i = 0; i < 5; ++i) blob(cr, cx + rng.range(-20, 20), rng.range(168, 186), 3, 3, 0xB8F5C0, 1.5);
    paint::shine(cr, cx - 16, 120, 6, 50, 0.55);
}

// The dog is seen from above, running up its frame: the game turns it to its heading (heading
// 90 is unturned) and mirrors half the pack, which a view from above survives; a side view would
// run belly-up whenever the pack heads left.
void draw_doge(cairo_t* cr, int, int w, int) {
    constexpr std::uint32_t fur = 0xE8A045, cream = 0xFBE7C6, ear_in = 0xF7C9A0;
    const double cx = w / 2.0;
    // Speed lines trail behind.
    paint::rgb(cr, 0xFFFFFF, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The outer two lines start at 180 and the middle one at 186, all ending at 196. They are
        // drawn first, so the dog covers any overlap.
        cairo_move_to(cr, cx - 22 + i * 22, 186 - (i == 1 ? 0 : 6));
        cairo_line_to(cr, cx - 22 + i * 22, 196);
    }
    cairo_stroke(cr);
    // A flying gallop: fore legs reaching ahead, hind legs kicked back, one side ahead of the other.
    limb3(cr, {cx - 20, 76}, {cx - 40, 58}, {cx - 44, 30}, 13, fur);
    limb3(cr, {cx + 20, 80}, {cx + 42, 68}, {cx + 50, 44}, 13, fur);
    limb3(cr, {cx - 20, 132}, {cx - 42, 146}, {cx - 46, 172}, 13, fur);
    limb3(cr, {cx + 20, 128}, {cx + 38, 150}, {cx + 38, 178}, 13, fur);
    // The paw centres match the end points of the four legs above and must change with them.
    for (const Pt& paw : {Pt{cx - 44, 30}, Pt{cx + 50, 44}, Pt{cx - 46, 172}, Pt{cx + 38, 178}})
        blob(cr, paw.first, paw.second, 7, 8, cream, 3);
    blob(cr, cx, 106, 32, 50, fur);
    blob(cr, cx, 112, 12, 30, 0xD98C34, 0);  // the darker saddle along the back
    // The curled tail over the rump.
    cairo_new_path(cr);
    // The arc sweeps 320 degrees and leaves a 40 degree gap on the left, which reads as a curl
    // instead of a closed ring.
    cairo_arc(cr, cx + 2, 150, 12, deg(200), deg(520));
    paint::outlined_stroke(cr, fur, 9, 17);
    // Head at the front: snout ahead, eyes either side of it, ears pricked out behind them.
    blob(cr, cx, 46, 28, 26, fur);
    for (int k : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * 10, 62);
        cairo_line_to(cr, cx + k * 40, 70);
        cairo_line_to(cr, cx + k * 26, 46);
        cairo_close_path(cr);
        paint::fill_outline(cr, fur);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * 18, 61);
        cairo_line_to(cr, cx + k * 34, 66);
        cairo_line_to(cr, cx + k * 26, 53);
        cairo_close_path(cr);
        paint::fill_outline(cr, ear_in, 0);
    }
    eye(cr, cx - 15, 36, 6, 0, -0.6);
    eye(cr, cx + 15, 36, 6, 0, -0.6);
    limb(cr, cx + 4, 20, cx + 20, 12, 6, 0xFF6F8A);  // the tongue, flapping out of the mouth
    // The snout follows the tongue so that it covers the tongue's root, and the nose then goes on
    // top.
    blob(cr, cx, 20, 11, 12, cream);
    blob(cr, cx, 10, 6, 5, paint::kInk, 0);
}

void draw_doge_face(cairo_t* cr, int, int w, int h) {
    constexpr std::uint32_t fur = 0xE8A045, cream = 0xFBE7C6;
    // The centre is 10 below the middle to make room for the ears: in a cell 180 high the ear tips
    // reach y 14 and the chin y 162.
    const double cx = w / 2.0, cy = h / 2.0 + 10;
    for (int k : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * 64, cy - 24);
        cairo_line_to(cr, cx + k * 58, cy - 86);
        cairo_line_to(cr, cx + k * 18, cy - 52);
        cairo_close_path(cr);
        paint::fill_outline(cr, fur);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + k * 54, cy - 36);
        cairo_line_to(cr, cx + k * 52, cy - 72);
        cairo_line_to(cr, cx + k * 30, cy - 52);
        cairo_close_path(cr);
        paint::fill_outline(cr, 0xF7C9A0, 0);
    }
    blob(cr, cx, cy, 72, 62, fur);
    blob(cr, cx, cy + 26, 42, 30, cream);
    blob(cr, cx - 30, cy - 14, 14, 8, cream, 0);
    blob(cr, cx + 30, cy - 14, 14, 8, cream, 0);
    // The side-eye: pupils hard to one side, one brow up.
    eye(cr, cx - 28, cy - 8, 11, 0.9, 0);
    eye(cr, cx + 28, cy - 8, 11, 0.9, 0);
    limb(cr, cx - 40, cy - 28, cx - 18, cy - 26, 4, cream);
    limb(cr, cx + 18, cy - 30, cx + 40, cy - 38, 4, cream);
    blob(cr, cx, cy + 12, 12, 8, paint::kInk, 0);
    cairo_move_to(cr, cx - 18, cy + 30);
    cairo_curve_to(cr, cx - 8, cy + 38, cx + 8, cy + 38, cx + 18, cy + 30);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void draw_bill(cairo_t* cr, int frame, int w, int h) {
    // NOTE: the game shows the back (frame 1) only while the bill's width is mirrored, as it
    // turns over; drawn mirrored here, its print reads the right way round there.
    if (frame == 1) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    paint::rounded_rect(cr, 4, 4, w - 8, h - 8, 6);
    paint::fill_outline(cr, frame ? 0x7FC98A : 0x9BD89A);
    paint::rounded_rect(cr, 12, 12, w - 24, h - 24, 4);
    paint::rgb(cr, 0x2E7D3A);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (frame == 0) {
        blob(cr, w / 2.0, h / 2.0, 22, 22, 0xD6F2D0, 3);
        paint::star_path(cr, w / 2.0, h / 2.0 + 2, 16, 16, 3);
        paint::fill_outline(cr, 0x2E7D3A, 2.5);
        blob(cr, w / 2.0, h / 2.0 + 4, 4, 3, 0xFFFFFF, 1.5);
        paint::text(cr, "100", "Bebas Neue", 22, 34, h / 2.0, 0x2E7D3A, 0);
        paint::text(cr, "100", "Bebas Neue", 22, w - 34, h / 2.0, 0x2E7D3A, 0);
    } else {
        paint::text(cr, "ZOQ", "Bebas Neue", 40, w / 2.0, h / 2.0, 0x2E7D3A, 0);
        paint::text(cr, "$", "DejaVu Sans", 20, 28, h / 2.0, 0x2E7D3A, 0);
        paint::text(cr, "$", "DejaVu Sans", 20, w - 28, h / 2.0, 0x2E7D3A, 0);
    }
}

}  // namespace

void add_swarm_art(Catalogue& c) {
    c.sprites.push_back(sprite("sBeard", 8, 150, 146, 75, 73, draw_beard));
    c.sprites.push_back(sprite("sDoritos", 2, 160, 200, 80, 100, draw_doritos));
    c.sprites.push_back(sprite("sChitos", 2, 48, 48, 24, 24, draw_chitos));
    c.sprites.push_back(sprite("sPsyCats", 6, 128, 128, 64, 64, draw_psy_cats));
    c.sprites.push_back(sprite("sMTN", 1, 160, 300, 80, 150, draw_mtn));
    c.sprites.push_back(sprite("sMTNbottle", 2, 160, 400, 80, 200, draw_mtn_bottle));
    c.sprites.push_back(sprite("sDoge", 1, 140, 200, 70, 100, draw_doge));
    c.sprites.push_back(sprite("sDogeFace", 1, 180, 180, 90, 90, draw_doge_face));
    c.sprites.push_back(sprite("sBill", 2, 160, 80, 80, 40, draw_bill));
}

}  // namespace bake::fx
