// The mouth: letters and their shapes, the in-between frames of each pair of shapes, and the rule
// that turns the position in a phrase into a mouth frame. Pure functions over the shared fields.
#pragma once
#include <string>
#include <string_view>

struct Game;
struct CharacterFields;

// The shape (0..5) of mouth letter ch: "-", A, F, K, U, O; anything else is the rest shape 0.
int sndid(char ch);
// The shape of the first letter of `letters`, 0 when there is none.
int sndid(std::string_view letters);
// n·(n + 1)/2, written as the game writes it.
int tri(int n);
// The number (0..14) of the pair of shapes lo < hi among md pure shapes.
int pair_index(int md, int lo, int hi);
// The mouth frame (0..65) at position mn of a phrase that is being mouthed.
int mouth_frame_at(std::string_view phrase, double mn, int md);
// One update of the mouth: the position advances, the phrase ends, the frame follows.
void mouth_step(Game& g, CharacterFields& c);
// The entity mouths `text`, framed by its rest mouth.
void say(CharacterFields& c, std::string_view text);
