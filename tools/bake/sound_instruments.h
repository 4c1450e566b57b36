// Instruments of the baker's synth: each renders one note or hit into a mono buffer, tail included,
// and a Song places them on a step grid of a loop (tails wrap round the loop's seam).
#pragma once
#include <string>

#include "sound_synth.h"

namespace bake::snd {

Mono kick(double seconds, double hz_from, double hz_to, double click = 0.3);
Mono snare(Rng& rng, double seconds, double tone_hz, double noise_mix = 0.7);
Mono hat(Rng& rng, double seconds, double bright_hz = 8000);
Mono clap(Rng& rng, double seconds);

enum class Wave { Saw, Square, Pulse, Tri, Sine };

// Subtractive voice: oscillator (plus a sub an octave down) through an enveloped low-pass.
struct SynthVoice {
    Wave wave = Wave::Saw;
    double a = 0.005, d = 0.15, s = 0.6, r = 0.1;
    double cutoff = 1200, env_cut = 2000, q = 1.2, cut_decay = 0.12;
    double sub = 0, detune = 0, vibrato = 0, vib_hz = 5.5, glide = 0;
    double drive = 0;
};
Mono synth_note(const SynthVoice& v, double hz, double hold, Rng& rng);

Mono pluck(Rng& rng, double hz, double seconds, double bright = 0.5, double damp = 0.996);
Mono bell(double hz, double seconds, double ratio = 3.5, double index = 2.0, double decay = 0.8);
Mono pad(Rng& rng, double hz, double hold, double attack, double release, double cutoff, int voices = 3);

// A loop of `grid.frames` frames with helpers that place notes by step.
struct Song {
    Grid grid;
    Stereo mixbus;
    Rng rng;
    bool loop = true;  // false for one-shot tracks: tails past the end are dropped
    Song(double bpm, int steps_per_beat, int total_steps, std::uint64_t seed)
        : grid(bpm, steps_per_beat, total_steps), mixbus(size_t(grid.frames)), rng(seed) {}
    double step_s() const { return grid.step_seconds(); }
    void put(const Mono& m, double step, float gain, float pan = 0) { mix(mixbus, m, grid.at(step), gain, pan, loop); }
    // Calls `hit(step)` for each 'x' (accent 'X') of `pattern` repeated over the whole loop.
    template <class F>
    void pattern(const std::string& pat, F&& hit) {
        if (pat.empty()) return;
        for (int s = 0; s < grid.steps; ++s) {
            char c = pat[size_t(s) % pat.size()];
            if (c == 'x' || c == 'X') hit(s, c == 'X' ? 1.0f : 0.7f);
        }
    }
};

}  // namespace bake::snd
