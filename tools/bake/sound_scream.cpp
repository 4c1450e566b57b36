// The twelve frenzy screams (sounds 30..41): a rough, jittery glottal buzz through three vowel
// formants, with a pitch contour (rise, hold, fall or crack), vibrato, breath and grit. Each
// scream differs in vowel, voice height, contour and length; all come from fixed seeds.
#include <array>
#include <cmath>

#include "sound_parts.h"

namespace bake::snd {

namespace {

struct Vowel {
    double f1, f2, f3;
};
constexpr Vowel kA{800, 1200, 2900}, kE{550, 1800, 2600}, kI{330, 2300, 3000}, kO{500, 850, 2800}, kU{350, 700, 2500},
    kAe{700, 1700, 2500};

struct ScreamStyle {
    Vowel from, to;   // mouth at the start and at the end
    double f0, rise;  // starting pitch and how far it climbs (ratio)
    double fall;      // ratio it drops to at the end
    double seconds, vib, grit, formant_scale;
};

const std::array<ScreamStyle, 12> kScreams = {{
    {kA, kA, 300, 2.0, 0.6, 1.6, 0.03, 2.5, 1.1},
    {kAe, kA, 420, 1.6, 0.5, 1.3, 0.05, 3.0, 1.25},
    {kE, kA, 250, 2.4, 0.8, 1.8, 0.02, 4.0, 1.0},
    {kO, kA, 200, 2.2, 0.5, 1.5, 0.04, 5.0, 0.9},
    {kI, kE, 600, 1.4, 0.7, 1.1, 0.06, 2.0, 1.35},
    {kA, kO, 350, 1.8, 0.4, 2.0, 0.03, 3.5, 1.15},
    {kU, kA, 180, 3.0, 0.9, 1.7, 0.02, 6.0, 0.9},
    {kAe, kE, 500, 1.3, 0.3, 1.2, 0.08, 2.5, 1.3},
    {kA, kAe, 280, 2.6, 0.6, 2.2, 0.04, 4.5, 1.05},
    {kE, kI, 450, 1.9, 0.5, 1.0, 0.05, 3.0, 1.2},
    {kO, kU, 230, 2.0, 0.4, 1.9, 0.03, 5.5, 0.95},
    {kA, kA, 700, 1.3, 0.6, 1.4, 0.07, 2.0, 1.4},
}};

double lerp(double a, double b, double u) {
    return a + (b - a) * u;
}

// Pitch ratio over the scream: a fast climb, a held top, then the fall (a crack on the way).
double contour(const ScreamStyle& s, double u) {
    if (u < 0.2) return lerp(1.0, s.rise, std::sin(u / 0.2 * kPi / 2));
    if (u < 0.7) return s.rise * (1 + 0.05 * (u - 0.2));
    return lerp(s.rise * 1.025, s.rise * s.fall, (u - 0.7) / 0.3);
}

Mono scream(const ScreamStyle& s, std::uint64_t seed) {
    Rng rng(seed);
    Mono m(static_cast<size_t>(frames_of(s.seconds)));
    Svf a, b, c;
    double ph = 0, sub_ph = 0, jitter = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate, u = t / s.seconds;
        jitter += 0.004 * (rng.noise() - jitter * 20);
        double f0 = s.f0 * contour(s, u) * (1 + s.vib * std::sin(2 * kPi * 6.5 * t) + jitter);
        ph = std::fmod(ph + f0 / kRate, 1.0);
        // NOTE: a clean buzz through narrow formants is a kazoo; a scream is a strained voice: every
        // other cycle louder (the roughness of a torn voice), breath noise riding on each pulse, and
        // wide formants.
        sub_ph = std::fmod(sub_ph + f0 / 2 / kRate, 1.0);
        const float rough = 1.f + 0.45f * (sub_ph < 0.5 ? 1.f : -1.f);
        const float pulse = osc_saw(ph, f0 / kRate);
        float src = rough * pulse + 0.5f * rng.noise() * (0.6f + 0.4f * std::fabs(pulse));
        double k = s.formant_scale;
        a.run(src, lerp(s.from.f1, s.to.f1, u) * k, 3);
        b.run(src, lerp(s.from.f2, s.to.f2, u) * k, 4);
        c.run(src, lerp(s.from.f3, s.to.f3, u) * k, 5);
        double y = a.bp + 0.7 * b.bp + 0.4 * c.bp;
        m[i] = float(soft_clip(float(y * 1.5), float(s.grit)) *
                     adsr(t, 0.05, 0.2, 0.85, s.seconds * 0.25, s.seconds * 0.75));
    }
    return m;
}

}  // namespace

void add_screams(Catalogue& c) {
    for (size_t i = 0; i < kScreams.size(); ++i)
        add_sound(c, std::to_string(30 + i),
                  [i] { return finish_oneshot(scream(kScreams[i], 3000 + i), kPeak, 0.22); });
}

}  // namespace bake::snd
