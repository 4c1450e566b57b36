// A sprite that stands at one screen place while the world shakes: drawn at the world point under
// an overlay point and turned against the camera, plus its own on-screen turn `rot`.
#pragma once
#include "platform/gfx/colour.h"

struct Game;
struct Sprite;

void draw_pinned(Game& g, const Sprite& spr, double frame, double ox, double oy, double xscale, double yscale,
                 double rot = 0, Colour tint = c_white, double alpha = 1);
// By name, at one scale for both axes.
void draw_pinned(Game& g, const char* sprite, double frame, double ox, double oy, double scale);
