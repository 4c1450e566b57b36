// The baker's small synth: seeded noise, oscillators, envelopes, filters, distortion, a step grid
// and the level finishing every sound goes through. Everything is plain O(samples) maths on float
// buffers at 44100 Hz, so the whole sound bake stays fast and gives the same bytes on every run.
// Loops mix into their buffer with wrap-around, which makes any tail continue at the loop start.
#pragma once
#include <cstdint>
#include <vector>

#include "bake.h"

namespace bake::snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono l, r;
    explicit Stereo(size_t frames = 0) : l(frames, 0.f), r(frames, 0.f) {}
    size_t size() const { return l.size(); }
};

// xorshift64*: a fixed seed gives the same sounds on every bake.
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    double uni();  // 0..1
    double range(double a, double b) { return a + (b - a) * uni(); }
    float noise() { return float(uni() * 2 - 1); }  // -1..1
};

double midi_hz(double note);
int frames_of(double seconds);

// Band-limited-enough oscillators on a running phase (0..1).
float osc_saw(double ph, double dph);
float osc_square(double ph, double dph, double width = 0.5);
float osc_tri(double ph);
float osc_sin(double ph);

// Attack/decay/sustain/release level at time t of a note held for `hold` seconds.
float adsr(double t, double a, double d, double s, double r, double hold);
// Exponential decay with a short linear attack: percussive notes.
float perc(double t, double attack, double decay);

// Topology-preserving state-variable filter; cutoff can change every sample.
struct Svf {
    double ic1 = 0, ic2 = 0, lp = 0, bp = 0, hp = 0;
    void run(float x, double hz, double q);
};

// One-pole low- and high-pass helpers on whole buffers.
void lowpass(Mono& m, double hz);
void highpass(Mono& m, double hz);
void bandpass(Mono& m, double hz, double q);
void peak_boost(Mono& m, double hz, double q, double gain);

float soft_clip(float x, float drive);
void distort(Mono& m, double drive);
void crush(Mono& m, int bits, int hold);

// Adds `src` at frame `at` with gain and pan (-1 left .. 1 right); wraps past the end when `wrap`.
void mix(Stereo& dst, const Mono& src, long at, float gain, float pan, bool wrap);
void mix(Mono& dst, const Mono& src, long at, float gain, bool wrap);

// Echoes of the buffer onto itself; on a loop the taps wrap around the seam.
void echo(Stereo& s, double seconds, float feedback, int taps, bool wrap, bool pingpong = true);
void echo(Mono& m, double seconds, float feedback, int taps, bool wrap);

// Reads the buffer through a delay that swings `cycles` times per buffer: a pitch wobble that keeps
// a loop's length and seam.
void wobble(Mono& m, int cycles, double depth_samples, double base_samples);

// A grid of steps spread evenly over a whole number of frames.
struct Grid {
    int steps;
    long frames;
    Grid(double bpm, int steps_per_beat, int total_steps);
    long at(double step) const;  // frame of a (fractional) step
    double step_seconds() const { return double(frames) / steps / kRate; }
};

// Level finishing: a loop keeps its exact length, loses its DC, meets the music loudness and a
// -1 dBFS peak; a one-shot is DC-blocked, faded at its edges and peak-normalised.
Pcm finish_loop(Stereo s, double target_rms);
// NOTE: peaks sit well below -1 dBFS because the OGG encoder overshoots sharp transients by ~1 dB.
constexpr double kPeak = 0.74;
Pcm finish_oneshot(Mono m, double peak = kPeak, double max_rms = 0.25);
Pcm finish_oneshot(Stereo s, double peak = kPeak, double max_rms = 0.25);

constexpr double kMusicRms = 0.15;  // about -16.5 dBFS for every music loop and effect track

}  // namespace bake::snd
