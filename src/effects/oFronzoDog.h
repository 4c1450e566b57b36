// oFronzoDog: the BEARDIE tap target. It peeks in from an edge of the resting view towards the
// world centre, stays two seconds and slides out; a press on it pays "BEARDIE" x2 once.
#pragma once
#include "core/entity.h"

struct oFronzoDog final : EntityOf<Kind::oFronzoDog> {
    double n = 0;           // frame counter
    double shift = -1;      // how far it has come in: -1 out, 1 to 3 fully in
    double shifts = 1;      // direction of shift
    double xx = 0, yy = 0;  // start point on the edge
    double angle = 0;       // from the start point to the world centre, degrees

    void create(Game& g) override;
    void update(Game& g) override;
    void draw(Game& g) override;

    // The pop of a press on it (also the autoplay's): quip, "BEARDIE" x2, haptic 94, gone.
    void pop(Game& g);
    // True when the world point (wx, wy) lies in its hit box (its sprite's box at 4 s, unturned).
    bool hit(const Game& g, double wx, double wy) const;
    // Puts it at the start point moved in by H/6 x min(shift, 1) along its angle.
    void place(const Game& g);
};

// The BEARDIE trigger: one oFronzoDog on a random edge of the resting view, facing the centre.
void start_beardie(Game& g);
