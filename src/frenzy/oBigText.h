// oBigText: the big typewriter caption in the middle of the screen. Its text comes out one piece
// every 0.3 seconds, each piece ending at a "|"; after the last piece it stays one second. Drawn
// in fontImpact with an eight-way outline in the opposite hue. Only one exists at a time.
#pragma once
#include <string_view>

#include "core/entity.h"
#include "core/inline_text.h"

// The longest caption it holds; its strings live in the entity, not on the heap.
inline constexpr std::size_t kBigTextMax = 128;

struct oBigText final : EntityOf<Kind::oBigText> {
    InlineText<kBigTextMax> text;           // the whole text, with "#" breaks and "|" step ends
    InlineText<kBigTextMax + 1> cext{"|"};  // revealed so far; its first "|" is never shown
    double l = 0;                           // seconds since the last reveal step
    double t = 1;                           // seconds left once the whole text is out
    bool closing = false;                   // the closing countdown runs
    InlineText<kBigTextMax> visible;        // cext without "|"
    double size = 0;                        // drawn scale, fitted to the whole text on the first overlay

    void create(Game& g) override;
    void overlay(Game& g) override;

    // The revealed text as shown: cext without its "|" markers (kept up to date by reveal).
    std::string_view shown() const { return visible; }
    // One reveal step: copies up to and including the next "|", or to the end of the text.
    void reveal();
};

// The big caption's scale: 4 * s, or less so that its widest line, outline included, spans at
// most 90 % of the screen. One scale for the whole text, so it never jumps while revealing.
double big_text_scale(Game& g, std::string_view text);

// Shows `text` as the big caption unless one is already showing (then the text is dropped).
void big_text(Game& g, std::string_view text);

// Depth in the overlay: over the main screen and its counter, under the tap crosses.
inline constexpr int kBigTextDepth = -60;
