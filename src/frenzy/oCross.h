// oCross: the tap cross, drawn in the overlay at the press. A tap's cross (p = 1, 0.5 s) outlives
// frenzy mode; the guns sequence's crosses (p = 0, 2 s) end with it. Always shown in full colour.
#pragma once
#include "core/entity.h"

struct oCross final : EntityOf<Kind::oCross> {
    double t = 2;  // seconds left
    int p = 0;     // 1: survives the end of frenzy mode

    void create(Game& g) override;
    void overlay(Game& g) override;
};

// The cross a player's tap leaves at an overlay point.
oCross& make_tap_cross(Game& g, double x, double y);
// Depth of crosses: over the rest of the overlay.
inline constexpr int kCrossDepth = -100;
