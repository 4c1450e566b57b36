// The random captions, apparitions and big captions the frenzy controller rolls in each update of
// frenzy mode, in their fixed order. Chances are "1 in N + 1" (Random::chance) and grow with the
// camera's madness; the explosion's N also shrinks as the multiplier grows.
#pragma once

struct Game;
struct oZOQ;

// N of the explosion chance: max(8, 50 / log5(mult + 0.1) / madness).
double explosion_n(double mult, double madness);
// Step 1 of oZOQ's update while frenzy mode is on. The key T shows a random big caption.
void frenzy_spawns(Game& g, oZOQ& z);
