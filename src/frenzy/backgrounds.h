// The game scene's backgrounds, drawn by oZOQ's world draw behind everything else: the two tints of
// the frame, one background routine per skin, the code screen of ANONYMOUS and the ray burst with
// its timers. Backgrounds sit at the view centre turned against the camera, so they stand still
// on screen while the world shakes; layers that cover the screen opaquely go with blending off.
//   backgrounds.cpp        tints, ray burst, the routine table, skins 0/8, 1, 2, 3, 4, 5
//   backgrounds_night.cpp  skins 6 (stars) and 7 (the ring of signs)
#pragma once
#include <cmath>

#include "platform/gfx/colour.h"

struct Game;
struct oZOQ;

// k/2 rays around (x, y), each 360/k degrees wide with gaps as wide, reaching H; the first ray
// starts at the direction -angle. Drawn in colour c at opacity alpha.
void draw_mem(Game& g, double x, double y, double k, Colour c, double alpha, double angle);

// The ray burst's timers for one frame of t frame steps at multiplier mult: 3 seconds on, 10 off
// while mult is above 5; a rest broken by mult falling to 5 starts over. True while it shows.
bool ray_burst_step(double& membgt, double& membgpt, double mult, double t);

// cc1 and cc2 of this frame, from the effects running and the frenzy hue.
void set_background_tints(Game& g, oZOQ& z);

// ANONYMOUS's code screen, drawn instead of everything else behind the game while it runs.
void draw_code_screen(Game& g, const oZOQ& z);

// The background routine of z's skin, as the skins table names it.
void draw_skin_background(Game& g, oZOQ& z);

// The routines of the skins with a background of their own.
void draw_bg_circles(Game& g, oZOQ& z);
void draw_bg_go(Game& g, oZOQ& z);
void draw_bg_rainbow(Game& g, oZOQ& z);
void draw_bg_interstellar(Game& g, oZOQ& z);
void draw_bg_stars(Game& g, oZOQ& z);
void draw_bg_bc(Game& g, oZOQ& z);

// Shared by the routines: the view centre in the world, the camera's angle, and a sprite drawn
// at the view centre upright on screen.
struct ViewCentre {
    double x, y, angle;
};
ViewCentre view_centre(Game& g);
// The fractional part, as the animation counters use it (always 0..1, also below 0).
inline double frac(double v) {
    return v - std::floor(v);
}
