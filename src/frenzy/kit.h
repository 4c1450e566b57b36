// The effect kit: the few things every meme effect needs, so that each kind does not re-invent
// them. Frenzy-only effects end themselves the first time they see frenzy mode off; held sounds
// are stopped and forgotten; clips advance in clip frames; pictures that stay at one screen place
// stand at the world point under an overlay point, turned against the camera. It sits in frenzy,
// below the effects, as frenzy's own apparitions and camera sequences and the music use it too.
#pragma once
#include "platform/audio/audio.h"

struct Game;
class Entity;

// True while frenzy mode is on (oZOQ's ZOQ is 1).
bool frenzy_on(Game& g);

// Removes `e` and returns true when frenzy mode is off: the first line of a frenzy-only phase,
//   if (end_with_frenzy(g, *this)) return;
bool end_with_frenzy(Game& g, Entity& e);

// Stops the instance held in `h` if it still plays and forgets it (h = 0), so no later stop or
// pitch change can reach another sound that the backend gave the same handle.
void stop_if_playing(Audio& audio, SoundHandle& h);

// Advances a clip frame counter by t/4: clips play 15 frames per second at any frame rate.
void clip_step(const Game& g, double& n);

// A picture that stands still on the screen while the world shakes: the world point under the
// overlay point (ox, oy) and the rotation that cancels the camera's angle (add it to your own).
struct ScreenPin {
    double x, y;   // world point
    double angle;  // degrees, minus the view's angle
};
ScreenPin pin_to_screen(const Game& g, double ox, double oy);

// Depth of the meme effects' world drawing: over the character and the apparitions, under the
// flying captions.
inline constexpr int kEffectDepth = -6;
