// Shop row art: the row backgrounds (one per meme, the secret row, one per skin), the dark button
// backing the game tints black, and the progress bar. A row is 540 x 260: a lit stage on the left
// sixth for the icon or preview, the title and description in the middle, the button on the right.
#include <cmath>

#include "art_screens.h"
#include "paint.h"

namespace bake::scr {
namespace {

// The row painters work in these units from the top-left corner and ignore the width and height
// they are passed. Many positions below are plain numbers fitted to 540 x 260, so changing these
// two alone would leave the stage, pills and plates where they are.
constexpr int kW = 540, kH = 260;

enum class Pattern { Dots, Stripes, Rays, Waves, Bubbles, Grid, Stars, Bricks, Frost, Speed };

// The second colour does double duty: besides ending the gradient, it tints the light on the row's
// stage.
struct Theme {
    std::uint32_t c0, c1;  // gradient from the top-left to the bottom-right
    Pattern pattern;
    const char* emoji;
};

// The index is the frame number in sprite "19", so order matters. Its frame 15 has no entry here
// and is the redacted row. A new theme means raising the array size, the test in draw_meme_row and
// the frame count in add_row_art together.
constexpr Theme kMemes[15] = {
    {0x8D4B1F, 0xE8833A, Pattern::Dots, "🧔"},    {0xFFB300, 0xFF5722, Pattern::Rays, "😮"},
    {0x4E5B2A, 0x9AAE4A, Pattern::Stripes, "🎯"},    {0x37383F, 0xB71C1C, Pattern::Stripes, "💥"},
    {0xF57C00, 0xD32F2F, Pattern::Dots, "🌶"},    {0x7B1FA2, 0xF06292, Pattern::Waves, "🐱"},
    {0x1B5E20, 0x76FF03, Pattern::Bubbles, "🥤"}, {0x0277BD, 0x26C6DA, Pattern::Stripes, "🧢"},
    {0xC89B3C, 0xFFE082, Pattern::Dots, "🐕"},       {0x2E7D32, 0xC0CA33, Pattern::Waves, "🌿"},
    {0x4FC3F7, 0x43A047, Pattern::Grid, "🐤"},       {0x111111, 0xC9A227, Pattern::Stars, "😎"},
    {0x1A237E, 0xD500F9, Pattern::Grid, "🎮"},       {0x2E7D32, 0xFFEB3B, Pattern::Rays, "👁"},
    {0x263238, 0x2E7D32, Pattern::Grid, "🎭"},
};

// Indexed directly by the frame of sprite "20" with no bounds check, so the length must match the
// 9 frames registered for it.
constexpr Theme kSkins[9] = {
    {0x1B5E20, 0x66BB6A, Pattern::Bricks, "🗿"}, {0x556B2F, 0xB5D334, Pattern::Bubbles, "🐸"},
    {0xF9A825, 0x212121, Pattern::Speed, "⚡"},  {0xF48FB1, 0x81D4FA, Pattern::Waves, "🌈"},
    {0x0D47A1, 0x29B6F6, Pattern::Speed, "💨"},  {0x81D4FA, 0xE1F5FE, Pattern::Frost, "❄"},
    {0x101030, 0x5C6BC0, Pattern::Stars, "🚀"},  {0x8D6E00, 0xFFD54F, Pattern::Bricks, "🎩"},
    {0x3E5F2C, 0x9CCC65, Pattern::Grid, "🔺"},
};

void white_alpha(cairo_t* cr, double a) {
    paint::rgb(cr, 0xFFFFFF, a);
}

// Odd rows shift by half a step: y = 20 gives 20 / 20 % 2 = 1, so that row starts at x = 10. The
// new sub-path before each arc stops cairo from joining neighbouring dots with a line.
void dots(cairo_t* cr) {
    for (int y = 0; y < kH + 20; y += 20)
        for (int x = (y / 20 % 2) * 10; x < kW; x += 20) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 4.5, 0, 2 * kPi);
        }
    white_alpha(cr, 0.10);
    cairo_fill(cr);
}

// Each stripe leans right by the full height, so the loop starts at -kH: the first one runs from
// the bottom at x = -260 to the top at x = 0. Starting at 0 would leave the upper left bare.
void stripes(cairo_t* cr) {
    for (int x = -kH; x < kW; x += 36) {
        cairo_move_to(cr, x, kH);
        cairo_line_to(cr, x + kH, 0);
        cairo_line_to(cr, x + kH + 16, 0);
        cairo_line_to(cr, x + 16, kH);
        cairo_close_path(cr);
    }
    white_alpha(cr, 0.10);
    cairo_fill(cr);
}

// The rays spread from about the middle of the stage panel. The farthest corner is about 468 px
// away, so a radius of 700 keeps the arcs' ends out of sight.
void rays(cairo_t* cr) {
    for (int i = 0; i < 24; i += 2) {
        cairo_move_to(cr, 90, 130);
        cairo_arc(cr, 90, 130, 700, 2 * kPi * i / 24, 2 * kPi * (i + 1) / 24);
        cairo_close_path(cr);
    }
    white_alpha(cr, 0.10);
    cairo_fill(cr);
}

void waves(cairo_t* cr) {
    for (int y = -10; y < kH + 20; y += 28) {
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= kW; x += 10) cairo_line_to(cr, x, y + 8 * std::sin(x / 30.0 + y));
    }
    white_alpha(cr, 0.10);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void bubbles(cairo_t* cr, paint::Rng& rng) {
    for (int i = 0; i < 40; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, rng.range(0, kW), rng.range(0, kH), rng.range(4, 16), 0, 2 * kPi);
    }
    white_alpha(cr, 0.10);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void grid(cairo_t* cr) {
    for (int x = 0; x < kW; x += 24) cairo_move_to(cr, x, 0), cairo_line_to(cr, x, kH);
    for (int y = 0; y < kH; y += 24) cairo_move_to(cr, 0, y), cairo_line_to(cr, kW, y);
    white_alpha(cr, 0.10);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void sparkles(cairo_t* cr, paint::Rng& rng) {
    for (int i = 0; i < 36; ++i) paint::star_path(cr, rng.range(0, kW), rng.range(0, kH), rng.range(4, 10), 2.2, 4);
    white_alpha(cr, 0.35);
    cairo_fill(cr);
}

// Odd courses start 30 px in, half a brick, which staggers the joints. Ten courses of 26 px fill
// the 260 px height exactly.
void bricks(cairo_t* cr) {
    for (int y = 0; y < kH; y += 26) {
        cairo_move_to(cr, 0, y), cairo_line_to(cr, kW, y);
        for (int x = (y / 26 % 2) * 30; x < kW; x += 60) cairo_move_to(cr, x, y), cairo_line_to(cr, x, y + 26);
    }
    paint::rgb(cr, 0x000000, 0.18);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void frost(cairo_t* cr, paint::Rng& rng) {
    for (int i = 0; i < 14; ++i) {
        const double x = rng.range(0, kW), y = rng.range(0, kH), r = rng.range(10, 22);
        for (int k = 0; k < 6; ++k) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + r * std::cos(k * kPi / 3), y + r * std::sin(k * kPi / 3));
        }
    }
    white_alpha(cr, 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void speed(cairo_t* cr, paint::Rng& rng) {
    for (int i = 0; i < 22; ++i) {
        const double y = rng.range(0, kH), x = rng.range(-100, kW), l = rng.range(80, 220);
        paint::rounded_rect(cr, x, y, l, rng.range(3, 7), 3);
    }
    white_alpha(cr, 0.16);
    cairo_fill(cr);
}

// Bubbles, Stars, Frost and Speed draw from the generator; the other patterns look the same
// whatever the seed. There is no default case, so a new enumerator without a case here would paint
// nothing.
void pattern(cairo_t* cr, Pattern p, std::uint64_t seed) {
    paint::Rng rng(seed);
    switch (p) {
        case Pattern::Dots:
            dots(cr);
            break;
        case Pattern::Stripes:
            stripes(cr);
            break;
        case Pattern::Rays:
            rays(cr);
            break;
        case Pattern::Waves:
            waves(cr);
            break;
        case Pattern::Bubbles:
            bubbles(cr, rng);
            break;
        case Pattern::Grid:
            grid(cr);
            break;
        case Pattern::Stars:
            sparkles(cr, rng);
            break;
        case Pattern::Bricks:
            bricks(cr);
            break;
        case Pattern::Frost:
            frost(cr, rng);
            break;
        case Pattern::Speed:
            speed(cr, rng);
            break;
    }
}

// The emoji is drawn into a group first so that it fades as one picture, not layer by layer. This
// leaves the group as the current source, so the caller must set its own colour before painting
// again.
void emoji_faint(cairo_t* cr, const char* e, double x, double y, double size, double angle, double alpha) {
    cairo_push_group(cr);
    paint::emoji(cr, e, x, y, size, angle);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// The lit stage on the left where the icon or the preview character stands.
void stage(cairo_t* cr, std::uint32_t tint) {
    paint::rounded_rect(cr, 10, 12, 162, 236, 22);
    paint::rgb(cr, 0x000000, 0.28);
    // The panel's path is kept through the fill and the clip for the outline below. Restoring
    // drops the clip but not the path, since cairo does not save paths, and so the stroke keeps
    // its outer half.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    glow(cr, 91, 150, 120, mix(tint, 0xFFFFFF, 0.6), 0.75);
    cairo_restore(cr);
    paint::rgb(cr, 0xFFFFFF, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A floor shadow: the unit circle becomes an ellipse 124 x 24 px. Path points are transformed
    // as they are added, so the scale can be undone before the fill.
    cairo_save(cr);
    cairo_translate(cr, 91, 222);
    cairo_scale(cr, 62, 12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    paint::rgb(cr, 0x000000, 0.25);
    cairo_fill(cr);
}

// Runs last in both row painters so that the shading and border lie over everything else. The
// border's inset of 2.5 is half its line width, which keeps the whole stroke inside the row.
void frame_edges(cairo_t* cr) {
    linear(cr, 0, 0, 0, 40, 0xFFFFFF, 0xFFFFFF, 0.35, 0);
    cairo_rectangle(cr, 0, 0, kW, 40);
    cairo_fill(cr);
    linear(cr, 0, kH - 50, 0, kH, 0x000000, 0x000000, 0, 0.35);
    cairo_rectangle(cr, 0, kH - 50, kW, 50);
    cairo_fill(cr);
    cairo_rectangle(cr, 2.5, 2.5, kW - 5, kH - 5);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void themed_row(cairo_t* cr, const Theme& t, std::uint64_t seed, bool rate_band) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    linear(cr, 0, 0, kW, kH, t.c0, t.c1);
    cairo_fill(cr);
    pattern(cr, t.pattern, seed);
    // A generator separate from the pattern's, so changing how many numbers a pattern draws does
    // not move the emojis. Seed 100, for instance, gives 703 here.
    paint::Rng rng(seed * 7 + 3);
    // The copies centre near x = 215, 335 and 455. The first can reach left under the stage's edge
    // at 172, which is why the stage is painted afterwards.
    for (int i = 0; i < 3; ++i)
        emoji_faint(cr, t.emoji, 215 + 120 * i + rng.range(-12, 12), 120 + rng.range(-30, 40), 110,
                    rng.range(-0.5, 0.5), 0.13);
    stage(cr, t.c1);
    if (rate_band) {
        paint::rounded_rect(cr, 362, 194, 172, 36, 14);  // the rate line's pill, 450 units at the scale
        paint::rgb(cr, 0x000000, 0.3);
        cairo_fill(cr);
    }
    frame_edges(cr);
}

void redacted_row(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    linear(cr, 0, 0, kW, kH, 0x2B0A0A, 0x5A1010);
    cairo_fill(cr);
    pattern(cr, Pattern::Grid, 15);
    // Both values must be double for the braced list to deduce a type, hence 18.0. The save and
    // restore matter too: clips only ever shrink, so the bottom tape would vanish inside the top
    // tape's clip.
    for (double y : {0.0, kH - 18.0}) {  // hazard tape
        cairo_save(cr);
        cairo_rectangle(cr, 0, y, kW, 18);
        cairo_clip(cr);
        paint::rgb(cr, 0xFFD000);
        cairo_paint(cr);
        paint::rgb(cr, paint::kInk);
        for (int x = -20; x < kW; x += 28) {
            cairo_move_to(cr, x, y + 18);
            cairo_line_to(cr, x + 14, y + 18);
            cairo_line_to(cr, x + 32, y);
            cairo_line_to(cr, x + 18, y);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    paint::Rng rng(1515);
    for (int line = 0; line < 4; ++line) {  // blacked-out lines of a dossier
        double x = 200;
        const double y = 46 + 46 * line;
        // Bars are cut off at x = 510. As the loop stops at 500, the last one is still more than
        // 10 px wide: at x = 480 a length of 70 is trimmed to 30.
        while (x < 500) {
            const double l = rng.range(30, 90);
            paint::rounded_rect(cr, x, y, std::min(l, 510 - x), 20, 3);
            paint::rgb(cr, 0x000000, 0.8);
            cairo_fill(cr);
            x += l + 12;
        }
    }
    stage(cr, 0xFF1744);
    paint::text(cr, "?", "Bebas Neue", 150, 91, 130, 0xFF5252, 6);
    frame_edges(cr);
}

void draw_store_bg(cairo_t* cr, int, int, int) {
    // Dots ignores the seed, so 99 only settles where the faint carts land.
    themed_row(cr, {0x37474F, 0x78909C, Pattern::Dots, "🛒"}, 99, true);
}
void draw_meme_row(cairo_t* cr, int f, int, int) {
    // Seeds 100 to 114 here and 200 to 208 for the skins never coincide, so rows sharing a pattern
    // or emoji still differ in their random placing.
    f < 15 ? themed_row(cr, kMemes[f], 100 + f, true) : redacted_row(cr);
}
void draw_skin_row(cairo_t* cr, int f, int, int) {
    themed_row(cr, kSkins[f], 200 + f, false);
}

// The backing is tinted black by the game, so only its alpha matters: a solid button plate, and on
// the skins page a lighter panel under the progress bars. The plates start at 0.7 of the row (378),
// where the press zone starts and the row texts end; the skins page's status plate ends above
// the first condition's label (0.445 of the row pitch) and the condition plate starts there.
void draw_store_button(cairo_t* cr, int frame, int, int) {
    // Under a black tint a highlight can only be lower alpha, so the sheen is cut out of the plate
    // with DEST_OUT. It removes a quarter at its top, taking 0.88 to 0.66, and fades to nothing.
    // The operator must go back to OVER, or the next plate would erase instead of paint.
    auto plate = [&](double y0, double y1, double a) {
        paint::rounded_rect(cr, 378, y0, 156, y1 - y0, 16);
        paint::rgb(cr, 0x000000, a);
        cairo_fill(cr);
        paint::rounded_rect(cr, 384, y0 + 5, 144, (y1 - y0) * 0.42, 12);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        linear(cr, 0, y0 + 5, 0, y0 + 5 + (y1 - y0) * 0.42, 0x000000, 0x000000, 0.25, 0.0);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    };
    if (frame == 0) {
        plate(20, 180, 0.88);
        // A groove just below the sheen, which ends near y = 92; it halves the plate's alpha from
        // 0.88 to 0.44.
        cairo_rectangle(cr, 394, 96, 124, 3);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        paint::rgb(cr, 0x000000, 0.5);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        plate(18, 94, 0.9);
        plate(99, 252, 0.55);
    }
}

// A long slim bar: the skins page draws it 0.26 of the screen wide and puts the condition's value
// text 0.08 of the row pitch below its top, so the 35-pixel fill height may only come to about 8
// screen pixels there; stored at half resolution, it is still finer than it is drawn.
void draw_progress(cairo_t* cr, int frame, int w, int h) {
    // The inset of 3 is half the 6 px outline, so the stroke stays within the frame. Frame 0 is
    // the empty trough, 1 the green fill and 2 the gold one.
    paint::rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    if (frame == 0) {
        fill_vgrad(cr, 0, h, 0x0C0C12, 0x2C2C3A, 6);
        return;
    }
    const bool gold = frame == 2;
    cairo_save(cr);
    cairo_clip_preserve(cr);
    linear(cr, 0, 3, 0, h - 3, gold ? 0xFFF59D : 0xC6FF6B, gold ? 0xF39C12 : 0x26A526);
    cairo_fill(cr);
    paint::rgb(cr, 0xFFFFFF, gold ? 0.28 : 0.2);
    // The streaks lean right by h, so they start at -h to cover the left end as well.
    for (int x = -h; x < w; x += 44) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + 20, 0);
        cairo_line_to(cr, x + 20, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    paint::rounded_rect(cr, 18, 8, w - 36, 8, 4);
    paint::rgb(cr, 0xFFFFFF, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    // The earlier fill used up the bar's path, so it is built again. Stroking after the restore
    // keeps the clip from cutting off the outline's outer half.
    paint::rounded_rect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    paint::rgb(cr, paint::kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}  // namespace

// The frame counts must agree with the painters: 16 is the fifteen memes plus the redacted row,
// and 9 is the length of kSkins.
void add_row_art(Catalogue& c) {
    c.sprites.push_back(sprite("sStoreBG", 1, kW, kH, 0, 0, draw_store_bg, false));
    c.sprites.push_back(sprite("19", 16, kW, kH, 0, 0, draw_meme_row, false));
    c.sprites.push_back(sprite("20", 9, kW, kH, 0, 0, draw_skin_row, false));
    c.sprites.push_back(sprite("sStoreButton", 2, kW, kH, 0, 0, draw_store_button));
    c.sprites.push_back(sprite("sProgressBar", 3, 640, 35, 0, 0, draw_progress, false, 0.5));
}

}  // namespace bake::scr
