// Drum hits and pitched voices for the music and the effects (see sound_instruments.h).
#include "sound_instruments.h"

#include <algorithm>
#include <cmath>

namespace bake::snd {

// Hits are cut at a fixed length: a short fade there keeps the cut from clicking.
static void end_fade(Mono& m) {
    // A buffer shorter than 441 samples is faded over its whole length, and an empty one skips the
    // loop, so n is never a zero divisor. Step i = 0 multiplies the last sample by 0, so the hit
    // ends on exact silence.
    size_t n = std::min<size_t>(m.size(), 441);
    for (size_t i = 0; i < n; ++i) m[m.size() - 1 - i] *= float(i) / float(n);
}

Mono kick(double seconds, double hz_from, double hz_to, double click) {
    Mono m(size_t(frames_of(seconds)));
    double ph = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        // The pitch drops towards hz_to with a 30 ms time constant: from 120 to 48 Hz it is near
        // 74.5 Hz after 30 ms. Phase is summed sample by sample because hz * t would bend the
        // sweep while hz is changing.
        double hz = hz_to + (hz_from - hz_to) * std::exp(-t / 0.03);
        ph += hz / kRate;
        double env = std::exp(-t / (seconds * 0.35));
        // The click is a rough square wave, three samples up and four down, that dies with a 2 ms
        // time constant.
        m[i] = float(std::sin(2 * kPi * ph) * env + click * std::exp(-t / 0.002) * (i % 7 < 3 ? 1 : -1));
    }
    end_fade(m);
    return m;
}

Mono snare(Rng& rng, double seconds, double tone_hz, double noise_mix) {
    Mono m(size_t(frames_of(seconds)));
    Svf f;
    double ph = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        ph += (tone_hz * (1 + 0.5 * std::exp(-t / 0.01))) / kRate;
        f.run(rng.noise(), 5000, 0.7);
        double noise = (f.bp + f.hp * 0.5) * std::exp(-t / (seconds * 0.3));
        double tone = std::sin(2 * kPi * ph) * std::exp(-t / 0.04);
        m[i] = float(noise * noise_mix + tone * (1 - noise_mix));
    }
    end_fade(m);
    return m;
}

Mono hat(Rng& rng, double seconds, double bright_hz) {
    Mono m(size_t(frames_of(seconds)));
    Svf f;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        f.run(rng.noise(), bright_hz, 1.5);
        m[i] = float(f.hp * std::exp(-t / (seconds * 0.25)));
    }
    end_fade(m);
    return m;
}

Mono clap(Rng& rng, double seconds) {
    Mono m(size_t(frames_of(seconds)));
    Svf f;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        // The gate opens at 0, 11, 22 and 33 ms, for 4 ms at a time until the 35 ms limit. The
        // tail starts at full level just after 30 ms, so the fourth opening melts into it and
        // three separate slaps are heard first.
        double burst = std::fmod(t, 0.011) < 0.004 && t < 0.035 ? 1.0 : 0.0;
        double env = std::max(burst, std::exp(-std::max(0.0, t - 0.03) / (seconds * 0.25)) * (t > 0.03));
        f.run(rng.noise(), 1400, 1.2);
        m[i] = float(f.bp * env * 1.5);
    }
    end_fade(m);
    return m;
}

static float wave_at(Wave w, double ph, double dph) {
    switch (w) {
        case Wave::Saw:
            return osc_saw(ph, dph);
        case Wave::Square:
            return osc_square(ph, dph, 0.5);
        case Wave::Pulse:
            return osc_square(ph, dph, 0.2);
        case Wave::Tri:
            return osc_tri(ph);
        case Wave::Sine:
            return osc_sin(ph);
    }
    return 0;
}

Mono synth_note(const SynthVoice& v, double hz, double hold, Rng& rng) {
    Mono m(size_t(frames_of(hold + v.r + 0.01)));
    Svf f;
    // Three draws are taken even when detune and sub are off, so the count does not depend on the
    // voice. A change here shifts whatever is later rendered from the same rng.
    double ph1 = rng.uni(), ph2 = rng.uni(), ph3 = rng.uni();
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        // Glide is measured in octaves below the target: 0.05 starts at about 0.966 of the pitch
        // and closes in with a 50 ms time constant.
        double bend = v.glide > 0 ? std::pow(2.0, -v.glide * std::exp(-t / 0.05)) : 1.0;
        // Vibrato grows from nothing to full depth over the first quarter second, which leaves the
        // attack in tune.
        double f0 = hz * bend * (1 + v.vibrato * std::sin(2 * kPi * v.vib_hz * t) * std::min(1.0, t * 4));
        double d1 = f0 / kRate, d2 = f0 * (1 + v.detune) / kRate;
        ph1 = std::fmod(ph1 + d1, 1.0);
        ph2 = std::fmod(ph2 + d2, 1.0);
        ph3 = std::fmod(ph3 + d1 / 2, 1.0);
        double x = wave_at(v.wave, ph1, d1);
        // The 0.6 keeps two summed waves from doubling the level of a detuned voice.
        if (v.detune != 0) x = 0.6 * (x + wave_at(v.wave, ph2, d2));
        if (v.sub > 0) x += v.sub * osc_square(ph3, d1 / 2);
        double cut = v.cutoff + v.env_cut * std::exp(-t / v.cut_decay);
        f.run(float(x), cut, v.q);
        double y = f.lp;
        if (v.drive > 0) y = soft_clip(float(y), float(v.drive));
        m[i] = float(y * adsr(t, v.a, v.d, v.s, v.r, hold));
    }
    return m;
}

// Karplus-Strong string: a noise burst circulating in a damped delay line.
Mono pluck(Rng& rng, double hz, double seconds, double bright, double damp) {
    Mono m(size_t(frames_of(seconds)));
    // The floor of 2 keeps line[k] and line[j] separate cells at very high pitches; with one cell
    // there would be nothing to average.
    size_t n = std::max<size_t>(2, size_t(std::lround(kRate / hz - 0.5)));  // the averaging adds half a sample
    std::vector<float> line(n);
    float lp = 0;
    for (auto& x : line) {
        // A one-pole low-pass shapes the burst: bright = 1 leaves the noise as it is, smaller
        // values give a duller pluck.
        lp += float(bright) * (rng.noise() - lp);
        x = lp;
    }
    size_t k = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        size_t j = (k + 1) % n;
        // The new value must be computed before line[k] is overwritten. It is heard again n
        // samples later, so damp acts once per trip round the line.
        float y = float(damp) * 0.5f * (line[k] + line[j]);
        m[i] = line[k];
        line[k] = y;
        k = j;
    }
    size_t fade = std::min<size_t>(m.size(), 2000);
    for (size_t i = 0; i < fade; ++i) m[m.size() - 1 - i] *= float(i) / float(fade);
    return m;
}

// Two-operator FM: inharmonic ratios give bells, the index decays for a soft tail.
Mono bell(double hz, double seconds, double ratio, double index, double decay) {
    Mono m(size_t(frames_of(seconds)));
    double pc = 0, pm = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        pc += hz / kRate;
        pm += hz * ratio / kRate;
        double idx = index * std::exp(-t / (decay * 0.5));
        // The second factor ramps down over the last 50 ms, so the bell reaches silence without
        // end_fade.
        double env = perc(t, 0.002, decay) * std::min(1.0, (seconds - t) * 20);
        m[i] = float(std::sin(2 * kPi * pc + idx * std::sin(2 * kPi * pm)) * env);
    }
    return m;
}

Mono pad(Rng& rng, double hz, double hold, double attack, double release, double cutoff, int voices) {
    Mono m(size_t(frames_of(hold + release)));
    std::vector<double> ph(static_cast<size_t>(voices)), det(static_cast<size_t>(voices));
    for (int k = 0; k < voices; ++k) {
        ph[size_t(k)] = rng.uni();
        // The detuning is symmetrical round the note: three voices get 0.994, 1 and 1.006. At
        // least one voice is needed, since the sum is divided by the count.
        det[size_t(k)] = 1 + (k - (voices - 1) / 2.0) * 0.006;
    }
    Svf f;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate, x = 0;
        for (int k = 0; k < voices; ++k) {
            double d = hz * det[size_t(k)] / kRate;
            ph[size_t(k)] = std::fmod(ph[size_t(k)] + d, 1.0);
            x += osc_saw(ph[size_t(k)], d);
        }
        f.run(float(x / voices), cutoff * (1 + 0.3 * std::sin(2 * kPi * 0.3 * t)), 0.9);
        m[i] = float(f.lp * adsr(t, attack, 0.1, 1, release, hold));
    }
    return m;
}

}  // namespace bake::snd
