// How the sound files of the baker share work: add_sounds (sound_music.cpp) gathers the parts,
// and the arrangement helpers here let every track follow a chord list on a Song's grid.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sound_instruments.h"

namespace bake::snd {

using Chords = std::vector<std::vector<int>>;  // midi notes, one chord per slot

// A pad chord on each slot of `per` steps, cycling through `chords` over the whole loop.
void pad_chords(Song& s, const Chords& chords, int per, float gain, double cutoff, double attack);

// A repeating per-slot figure: `figure[k]` picks chord tone k (>= 0, octaves above by overflow)
// or rests (-1); `play(hz, step, k)` renders each note.
void figure(Song& s, const Chords& chords, int per, const std::vector<int>& figure, int octave,
            const std::function<void(double hz, int step, int k)>& play);

// Every tone of the current chord on each 'x' of `rhythm` (repeated over the loop).
void strum(Song& s, const Chords& chords, int per, const std::string& rhythm, int octave,
           const std::function<void(double hz, int step, int voice)>& play);

// Fades the edges of a one-shot track (no wrap) in and out.
void fade_edges(Stereo& s, double in_s, double out_s);

// One music loop per skin and the shared effect tracks.
void add_calm_tracks(Catalogue& c);
void add_frenzy_tracks(Catalogue& c);
void add_effect_tracks(Catalogue& c);
void add_sfx(Catalogue& c);
void add_screams(Catalogue& c);
void add_voices(Catalogue& c);

// Effect pieces shared by the effects and the spoken cues.
Mono sfx_explosion(Rng& rng, double seconds);
Mono sfx_gunshot(Rng& rng, double body = 1.0);
Mono sfx_fizz(Rng& rng, double seconds);
Mono sfx_airhorn(Rng& rng, double seconds, double hz);

// Registers a sound. NOTE: a sound with both a name and a number is registered by name only; the
// manifest writer lists it under its number too, with the very same file.
void add_sound(Catalogue& c, const std::string& key, SynthFn make, bool loop = false);

}  // namespace bake::snd
