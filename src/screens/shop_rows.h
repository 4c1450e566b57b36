// What both shop pages draw and answer the same way on a row: the swinging title and the
// description with their size rules, the text fit, and the press feedback (a quip for a refusal,
// the tick and the tap cross for every press on a zone).
#pragma once
#include <string_view>

#include "platform/gfx/renderer.h"

struct Game;
struct Pointer;

// A swing under 0.1 degrees in size is drawn as 0.1 degrees.
double swing(double deg);
// Text of at most `limit` pixels wide at size 1 keeps its size; wider text shrinks by the factor.
double fit(const Renderer& gfx, const Font& font, std::string_view text, double limit);
// Row texts are never wider than this share of the screen: centred on the row's middle, they end
// left of the button column that starts at 0.7 of the width.
inline constexpr double kRowTextWidth = 0.36;
// A corner of the row that a description keeps clear of: its lines that reach below `top` end
// left of `left` (screen pixels).
struct RowCorner {
    double left, top;
};
// Row i's title (0.2 row pitches down) and description (0.6 down), centred on the row's middle,
// pulsing and swinging with the shop clock n; `hi` is the row's slide and `y` its top on screen.
void draw_row_title(Game& g, double n, int i, double hi, double y, std::string_view title);
void draw_row_desc(Game& g, double n, int i, double hi, double y, std::string_view desc,
                   const RowCorner* clear = nullptr);
// Pointer 0 pressed this frame on a row's zone: 0.7..0.97 of the width across the row as it lies
// while sliding in (slide `hi`), between y0 and y1 on screen, and below the header's bottom.
bool zone_pressed(const Game& g, double hi, double header, double y0, double y1);
// One of the three quips, at a pitch in 0.8..1.2: the shop's "no".
void play_quip(Game& g);
// The tick and the tap cross that every press on a row's zone gives.
void zone_feedback(Game& g, const Pointer& p0);
