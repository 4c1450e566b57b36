// The eye's motion: saccades inside the gaze box, stepped drifts, tremor, easing of gaze and pupil,
// the lids and their blinks. Written over the shared fields, so the character, its previews and
// the intro run the same rules; each step is its own function for the ones that skip some.
#pragma once

struct Game;
struct CharacterFields;

// How a character's chance of a new move is rolled.
enum class MoveChance { per_second, per_update };

// The n of the 1-in-(n + 1) chance of a new move: 60 / nerve / d, divided by t for per_second.
double saccade_odds(const CharacterFields& c, double t, MoveChance kind);
// Step 1: may start a new move (a direct jump or a stepped path).
void eye_saccade(Game& g, CharacterFields& c, MoveChance kind);
// Plans a stepped path from the gaze to the current target.
void character_eye_moving_path(Game& g, CharacterFields& c);
// Step 3: walks the running path's target one step at a time.
void eye_follow_path(Game& g, CharacterFields& c);
// Steps 4 and 5: tremor, then gaze, pupil size and pupil shape ease to their targets.
void eye_tremor(Game& g, CharacterFields& c);
void eye_ease(Game& g, CharacterFields& c);
// Steps 6 to 8: lids toward their rest positions, blinks and the second blink.
void eye_lids(Game& g, CharacterFields& c);
// Steps 1 to 8 in order.
void eye_motion(Game& g, CharacterFields& c, MoveChance kind);
// The gaze target goes to the box centre and any path stops.
void eye_to_centre(CharacterFields& c);
