// The synth's building blocks (see sound_synth.h): plain loops over float buffers, no allocation
// inside per-sample code, and seeded randomness only, so that a bake is repeatable byte for byte.
#include "sound_synth.h"

#include <algorithm>
#include <cmath>

namespace bake::snd {

// The three shift steps advance `s`; the multiplication only scrambles the returned value and is
// not stored. A state of zero would stay zero and give zeros for ever.
std::uint64_t Rng::next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result can
// be 0 but never 1.
double Rng::uni() {
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

double midi_hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

int frames_of(double seconds) {
    return int(std::lround(seconds * kRate));
}

// polyBLEP residual: removes most of the aliasing of the hard edges.
static double blep(double t, double dt) {
    // Just after the wrap: with t rescaled to 0..1 the residual is -(t - 1)^2, rising from -1 to
    // 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float osc_saw(double ph, double dph) {
    return float(2 * ph - 1 - blep(ph, dph));
}

// The wave rises at phase 0 and falls at `width`, so one residual is added and the other
// subtracted. p2 is the phase measured from the falling edge, kept in 0..1: with width 0.5, phase
// 0.25 gives 0.75 and phase 0.6 gives 0.1.
float osc_square(double ph, double dph, double width) {
    double v = ph < width ? 1 : -1;
    v += blep(ph, dph);
    double p2 = ph - width + (ph < width ? 1 : 0);
    v -= blep(p2, dph);
    return float(v);
}

float osc_tri(double ph) {
    return float(ph < 0.5 ? 4 * ph - 1 : 3 - 4 * ph);
}

float osc_sin(double ph) {
    return float(std::sin(2 * kPi * ph));
}

float adsr(double t, double a, double d, double s, double r, double hold) {
    if (t < 0) return 0;
    auto level = [&](double u) {
        if (u < a) return u / a;
        if (u < a + d) return 1 - (1 - s) * (u - a) / d;
        return s;
    };
    if (t < hold) return float(level(t));
    double rel = t - hold;
    if (rel >= r) return 0;
    return float(level(hold) * (1 - rel / r));
}

float perc(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / decay));
}

// ic1 and ic2 carry the filter's memory, so call this once per sample, in order, with one Svf per
// signal. The band output peaks at a gain of q, and q must not be zero.
void Svf::run(float x, double hz, double q) {
    // The tangent below runs away towards half the sample rate, so the cutoff stops at 19845 Hz.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    double g = std::tan(kPi * hz / kRate), k = 1 / q;
    double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    lp = v2;
    bp = v1;
    hp = x - k * v1 - v2;
}

void lowpass(Mono& m, double hz) {
    double a = 1 - std::exp(-2 * kPi * hz / kRate), y = 0;
    for (auto& x : m) x = float(y += a * (x - y));
}

// Subtracts a running low-pass from the signal. The average starts at 0, so a constant offset
// passes at first and then dies away.
void highpass(Mono& m, double hz) {
    double a = 1 - std::exp(-2 * kPi * hz / kRate), y = 0;
    for (auto& x : m) {
        y += a * (x - y);
        x = float(x - y);
    }
}

void bandpass(Mono& m, double hz, double q) {
    Svf f;
    for (auto& x : m) {
        f.run(x, hz, q);
        x = float(f.bp);
    }
}

// The band output already has gain q at its centre, so the boost there is 1 + (gain - 1) * q: gain
// 2 with q 1.5 gives 2.5.
void peak_boost(Mono& m, double hz, double q, double gain) {
    Svf f;
    for (auto& x : m) {
        f.run(x, hz, q);
        x = float(x + (gain - 1) * f.bp);
    }
}

float soft_clip(float x, float drive) {
    return std::tanh(x * drive) / std::tanh(drive);
}

void distort(Mono& m, double drive) {
    for (auto& x : m) x = soft_clip(x, float(drive));
}

// Rounds to steps of 1/q and repeats each kept sample `hold` times: 4 bits give steps of 1/8. Both
// bits and hold must be at least 1.
void crush(Mono& m, int bits, int hold) {
    float q = float(1 << (bits - 1)), held = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        if (i % size_t(hold) == 0) held = std::round(m[i] * q) / q;
        m[i] = held;
    }
}

void mix(Mono& dst, const Mono& src, long at, float gain, bool wrap) {
    long n = long(dst.size());
    if (n == 0) return;
    for (size_t i = 0; i < src.size(); ++i) {
        long j = at + long(i);
        // The second modulo brings negative positions back into range: with n = 100, j = -3
        // becomes 97. Without wrap, samples outside dst are dropped and dst never grows.
        if (wrap)
            j = ((j % n) + n) % n;
        else if (j < 0 || j >= n)
            continue;
        dst[size_t(j)] += gain * src[i];
    }
}

// Equal-power pan, scaled by the square root of 2 so that the centre keeps `gain` unchanged. Pan
// must stay within -1..1, or a square root gets a negative number.
void mix(Stereo& dst, const Mono& src, long at, float gain, float pan, bool wrap) {
    float gl = gain * float(std::sqrt((1 - pan) / 2) * 1.41421356);
    float gr = gain * float(std::sqrt((1 + pan) / 2) * 1.41421356);
    mix(dst.l, src, at, gl, wrap);
    mix(dst.r, src, at, gr, wrap);
}

static void echo_into(Mono& out, const Mono& dry, long d, float g, bool wrap) {
    long n = long(dry.size());
    for (long i = 0; i < long(out.size()); ++i) {
        long j = i - d;
        if (wrap)
            j = ((j % n) + n) % n;
        else if (j < 0 || j >= n)
            continue;
        out[size_t(i)] += g * dry[size_t(j)];
    }
}

// Each tap reads the untouched copy, so taps do not echo one another; feedback 0.5 gives 0.5,
// 0.25, 0.125. Without wrap the buffer grows by d * taps, and callers that need a fixed length
// must cut it back.
void echo(Mono& m, double seconds, float feedback, int taps, bool wrap) {
    long d = frames_of(seconds);
    if (!wrap) m.resize(m.size() + size_t(d * taps), 0.f);
    Mono dry = m;
    float g = 1;
    for (int k = 1; k <= taps; ++k) echo_into(m, dry, d * k, g *= feedback, wrap);
}

void echo(Stereo& s, double seconds, float feedback, int taps, bool wrap, bool pingpong) {
    long d = frames_of(seconds);
    if (!wrap) {
        s.l.resize(s.l.size() + size_t(d * taps), 0.f);
        s.r.resize(s.l.size(), 0.f);
    }
    Stereo dry = s;
    float g = 1;
    for (int k = 1; k <= taps; ++k) {
        g *= feedback;
        // Odd taps swap the sides and even taps return to their own, so a panned sound bounces
        // between the channels.
        bool cross = pingpong && (k % 2 == 1);
        echo_into(s.l, cross ? dry.r : dry.l, d * k, g, wrap);
        echo_into(s.r, cross ? dry.l : dry.r, d * k, g, wrap);
    }
}

void wobble(Mono& m, int cycles, double depth_samples, double base_samples) {
    // Reads come from a copy, because the delayed positions may already have been overwritten in
    // m.
    const Mono in = m;
    long n = long(in.size());
    if (n == 0) return;
    for (long i = 0; i < n; ++i) {
        double pos = double(i) - base_samples - depth_samples * std::sin(2 * kPi * cycles * double(i) / double(n));
        // Floor, not truncation, keeps the fraction positive before the start: pos -0.25 blends
        // the last sample (0.25) with the first (0.75).
        double f = std::floor(pos), frac = pos - f;
        long a = ((long(f) % n) + n) % n, b = (a + 1) % n;
        m[size_t(i)] = float(in[size_t(a)] * (1 - frac) + in[size_t(b)] * frac);
    }
}

// Only the total length is rounded, and at() scales from it, so rounding does not pile up over the
// steps: 96 steps at 160 bpm, four to the beat, make 396900 frames.
Grid::Grid(double bpm, int steps_per_beat, int total_steps)
    : steps(total_steps), frames(std::lround(total_steps * 60.0 / bpm / steps_per_beat * kRate)) {}

long Grid::at(double step) const {
    return std::lround(step * double(frames) / steps);
}

static double rms_of(const Mono& a, const Mono* b) {
    double sum = 0;
    for (float x : a) sum += double(x) * x;
    size_t n = a.size();
    if (b) {
        for (float x : *b) sum += double(x) * x;
        n += b->size();
    }
    return n ? std::sqrt(sum / double(n)) : 0;
}

// Gentle ceiling: untouched below the knee, approaching `ceiling` above it.
static void limit(Mono& m, float knee, float ceiling) {
    // The curve leaves the knee with slope 1, so there is no corner. With knee 0.5 and ceiling
    // 0.76, an input of 0.76 comes out near 0.70.
    float room = ceiling - knee;
    for (auto& x : m) {
        float a = std::fabs(x);
        if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
    }
}

static void scale_peak(Mono& a, Mono* b, double ceiling) {
    float peak = 0;
    for (float x : a) peak = std::max(peak, std::fabs(x));
    if (b)
        for (float x : *b) peak = std::max(peak, std::fabs(x));
    if (peak <= ceiling || peak == 0) return;
    float g = float(ceiling / peak);
    for (auto& x : a) x *= g;
    if (b)
        for (auto& x : *b) x *= g;
}

static void remove_mean(Mono& m) {
    double sum = 0;
    for (float x : m) sum += x;
    float mean = m.empty() ? 0.f : float(sum / double(m.size()));
    for (auto& x : m) x -= mean;
}

constexpr float kCeiling = float(kPeak) + 0.02f;  // hard top of the limiter

// Two channels as one stream, left sample first.
static Pcm interleaved(const Stereo& s) {
    Pcm p;
    p.channels = 2;
    p.samples.resize(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        p.samples[2 * i] = s.l[i];
        p.samples[2 * i + 1] = s.r[i];
    }
    return p;
}
Pcm finish_loop(Stereo s, double target_rms) {
    remove_mean(s.l);
    remove_mean(s.r);
    // Limiting lowers the loudness just set, so a second pass scales up again. The peak scaling
    // comes last and therefore wins over the loudness target.
    for (int pass = 0; pass < 2; ++pass) {
        double rms = rms_of(s.l, &s.r);
        if (rms > 0) {
            float g = float(target_rms / rms);
            for (auto& x : s.l) x *= g;
            for (auto& x : s.r) x *= g;
        }
        limit(s.l, 0.5f, kCeiling);
        limit(s.r, 0.5f, kCeiling);
    }
    scale_peak(s.l, &s.r, kPeak);
    return interleaved(s);
}

// The filter runs before the fades, so that the first and last samples really end at zero. Buffers
// shorter than a fade use their whole length for it.
static void shape_oneshot(Mono& m) {
    highpass(m, 18);
    size_t fin = std::min<size_t>(m.size(), 48), fout = std::min<size_t>(m.size(), 441);
    for (size_t i = 0; i < fin; ++i) m[i] *= float(i) / float(fin);
    for (size_t i = 0; i < fout; ++i) m[m.size() - 1 - i] *= float(i) / float(fout);
}

static void level_oneshot(Mono& a, Mono* b, double peak, double max_rms) {
    float top = 0;
    for (float x : a) top = std::max(top, std::fabs(x));
    if (b)
        for (float x : *b) top = std::max(top, std::fabs(x));
    if (top == 0) return;
    // Gain aims for the peak first and is then cut if the loudness would pass max_rms: top 0.5 and
    // RMS 0.25 with peak 0.74 give gain 1.48 and RMS 0.37, so a limit of 0.25 brings the gain back
    // to 1.
    double g = peak / top, rms = rms_of(a, b) * g;
    if (rms > max_rms) g *= max_rms / rms;
    for (auto& x : a) x = float(x * g);
    if (b)
        for (auto& x : *b) x = float(x * g);
    limit(a, 0.55f, kCeiling);
    if (b) limit(*b, 0.55f, kCeiling);
    scale_peak(a, b, peak);
}

Pcm finish_oneshot(Mono m, double peak, double max_rms) {
    shape_oneshot(m);
    level_oneshot(m, nullptr, peak, max_rms);
    Pcm p;
    p.channels = 1;
    p.samples = std::move(m);
    return p;
}

Pcm finish_oneshot(Stereo s, double peak, double max_rms) {
    shape_oneshot(s.l);
    shape_oneshot(s.r);
    level_oneshot(s.l, &s.r, peak, max_rms);
    return interleaved(s);
}

}  // namespace bake::snd
