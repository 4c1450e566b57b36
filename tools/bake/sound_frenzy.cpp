// Frenzy music: seven hard electronic loops, each with a "destroyed" twin made from the very same
// rendered loop (pitch-wobbled, distorted, bit-crushed) so the two stay sample-aligned when the
// director starts them together and fades the twin in. The loop is rendered once and shared.
#include <array>
#include <cmath>
#include <mutex>

#include "sound_parts.h"

namespace bake::snd {

namespace {

struct FrenzyStyle {
    double bpm;
    int root;               // midi note of the bass root
    std::vector<int> prog;  // root offsets, one per two bars
    std::string kick, snare, hat;
    int bass;  // 0 acid, 1 reese, 2 offbeat, 3 wobble
    int lead;  // 0 supersaw stabs, 1 arpeggio, 2 hoover
    double kick_drive;
    std::uint64_t seed;
};

const std::array<FrenzyStyle, 7> kStyles = {{
    {140, 45, {0, 0, 3, -2}, "x...x...x...x...", "....x.......x...", "..x...x...x...x.", 0, 1, 2, 801},
    {174, 41, {0, 3, 5, 3}, "x.........x.....", "....x.......x...", "x.xxx.xxx.xxx.xx", 1, 0, 1.5, 1001},
    {150, 43, {0, -2, -4, -2}, "x...x...x...x...", "....x.......x...", "..x...x...x...x.", 2, 0, 6, 1201},
    {128, 40, {0, 0, 5, 7}, "x...x...x...x...", "....x.......x...", "xxxxxxxxxxxxxxxx", 3, 1, 2, 1401},
    {160, 38, {0, 1, 0, -1}, "x...x...x...x...", "........x.......", "..x...x...x...x.", 2, 2, 9, 2401},
    {135, 44, {0, 3, -4, -2}, "x.....x...x.....", "....x.......x..x", "x.xxx.x.x.xxx.x.", 0, 1, 2, 2501},
    {145, 42, {0, -4, -2, 3}, "x...x...x...x...", "....x.......x...", ".xxx.xxx.xxx.xxx", 1, 2, 3, 2801},
}};

void frenzy_drums(Song& s, const FrenzyStyle& st) {
    Mono k = kick(0.3, 220, 50, 0.5);
    distort(k, st.kick_drive);
    Mono sn = snare(s.rng, 0.2, 200, 0.75), cl = clap(s.rng, 0.25);
    s.pattern(st.kick, [&](int step, float a) {
        bool drop = step % 128 >= 120;  // the kick rests under the end of each riser
        if (!drop) s.put(k, step, 0.75f * a);
    });
    s.pattern(st.snare, [&](int step, float a) {
        s.put(sn, step, 0.4f * a, -0.05f);
        s.put(cl, step, 0.35f * a, 0.1f);
    });
    s.pattern(st.hat,
              [&](int step, float a) { s.put(hat(s.rng, step % 4 == 2 ? 0.12 : 0.04, 9500), step, 0.18f * a, 0.35f); });
}

void frenzy_bass(Song& s, const FrenzyStyle& st) {
    double step = s.step_s();
    SynthVoice v{Wave::Saw, 0.002, 0.1, 0.6, 0.03, 200, 2600, 6.0, 0.08};
    v.drive = 2.5;
    const char* rhythm = "x.xx.xx.x.xxx.x.";
    if (st.bass == 1) {
        v.detune = 0.012;
        v.q = 1.0;
        v.cutoff = 500;
        v.env_cut = 600;
        rhythm = "x.......x...x...";
    }
    if (st.bass == 2) {
        v.q = 1.5;
        v.env_cut = 1800;
        v.sub = 0.6;
        rhythm = "..x...x...x...x.";
    }
    if (st.bass == 3) {
        v.wave = Wave::Square;
        v.q = 3;
        v.env_cut = 0;
        v.cutoff = 300;
        rhythm = "x.......x.......";
    }
    Rng acc(st.seed + 7);
    for (int i = 0; i < s.grid.steps; ++i) {
        if (rhythm[i % 16] != 'x') continue;
        int off = st.prog[size_t(i / 32) % st.prog.size()];
        int oct = (st.bass == 0 && acc.uni() < 0.3) ? 12 : 0;
        int len = st.bass == 1 ? 7 : st.bass == 3 ? 8 : 1;
        Mono n = synth_note(v, midi_hz(st.root + off + oct), step * len * 0.9, s.rng);
        if (st.bass == 3) {  // the wobble: a filter swinging in eighth notes
            Svf f;
            for (size_t j = 0; j < n.size(); ++j) {
                double lfo = 0.5 - 0.5 * std::cos(2 * kPi * double(j) / (kRate * step * 2));
                f.run(n[j], 150 + 2500 * lfo, 3);
                n[j] = float(f.lp * 1.5);
            }
        }
        s.put(n, i, 0.45f);
    }
}

void frenzy_lead(Song& s, const FrenzyStyle& st) {
    double step = s.step_s();
    SynthVoice v{Wave::Saw, 0.003, 0.15, 0.5, 0.08, 2500, 3500, 1.3, 0.1};
    v.detune = 0.01;
    if (st.lead == 2) {
        v.vibrato = 0.02;
        v.vib_hz = 6;
        v.glide = 1;
        v.cutoff = 1800;
    }
    const std::vector<int> triad = {0, 3, 7, 12};
    for (int i = 0; i < s.grid.steps; ++i) {
        int bar = i / 16, pos = i % 16;
        int base = st.root + 24 + st.prog[size_t(i / 32) % st.prog.size()];
        if (st.lead == 1) {
            int tone = triad[size_t((pos + bar) % 4)] + (pos % 8 < 4 ? 0 : 12);
            s.put(synth_note(v, midi_hz(base + tone), step * 0.6, s.rng), i, 0.12f, pos % 2 ? 0.5f : -0.5f);
        } else if ((st.lead == 0 && (pos == 0 || pos == 3 || pos == 6 || pos == 10)) ||
                   (st.lead == 2 && pos == 0 && bar % 2 == 0)) {
            double hold = st.lead == 2 ? step * 14 : step * 1.5;
            for (int t : {0, 3, 7}) s.put(synth_note(v, midi_hz(base + t), hold, s.rng), i, 0.1f, (t - 3) * 0.12f);
        }
    }
}

// A noise riser over the last bar of every eight, wrapping into the downbeat.
void frenzy_riser(Song& s) {
    long len = s.grid.at(16);
    Mono r(static_cast<size_t>(len));
    Svf f;
    for (long i = 0; i < len; ++i) {
        double u = double(i) / double(len);
        f.run(s.rng.noise(), 500 + 7000 * u * u, 2);
        r[size_t(i)] = float(f.bp * u * u * std::min(1.0, double(len - i) / 300));  // no click at its cut
    }
    for (int b = 7; b * 16 < s.grid.steps; b += 8) s.put(r, b * 16, 0.25f, 0.f);
}

Stereo render_frenzy(const FrenzyStyle& st) {
    Song s(st.bpm, 4, 256, st.seed);
    frenzy_drums(s, st);
    frenzy_bass(s, st);
    frenzy_lead(s, st);
    frenzy_riser(s);
    echo(s.mixbus, s.step_s() * 3, 0.2f, 2, true);
    return std::move(s.mixbus);
}

// Each loop is rendered once, by whichever of the pair asks first.
const Stereo& frenzy_loop(size_t i) {
    static std::array<std::once_flag, kStyles.size()> once;
    static std::array<Stereo, kStyles.size()> loops;
    std::call_once(once[i], [i] { loops[i] = render_frenzy(kStyles[i]); });
    return loops[i];
}

// A steep low-pass (two two-pole stages) for the band limits around the crusher. Each stage first
// runs once over the loop unheard, so it starts in the state the loop's end leaves: no seam click.
void steep_lowpass(Mono& m, double hz) {
    for (int stage = 0; stage < 2; ++stage) {
        Svf f;
        for (float x : m) f.run(x, hz, 0.7);
        for (auto& x : m) {
            f.run(x, hz, 0.7);
            x = float(f.lp);
        }
    }
}

// NOTE: distortion and the 4-sample hold both fold tones above their Nyquist back down as
// inharmonic whine; band-limiting before each keeps the crunch and loses the aliasing.
void destroy(Mono& m, double seconds_per_swing) {
    int cycles = std::max(1, int(std::lround(double(m.size()) / (seconds_per_swing * kRate))));
    double depth = 0.05 * double(m.size()) / (2 * kPi * cycles);  // +-5 % pitch swing
    wobble(m, cycles, depth, 0);
    steep_lowpass(m, 4500);
    distort(m, 5);
    steep_lowpass(m, 5000);  // under the hold's Nyquist, 44100 / 4 / 2
    crush(m, 5, 4);
    steep_lowpass(m, 9000);  // softens the hold's staircase images, keeps the lo-fi edge
}

}  // namespace

void add_frenzy_tracks(Catalogue& c) {
    const int pairs[7][2] = {{8, 9}, {10, 11}, {12, 13}, {14, 15}, {24, 27}, {25, 26}, {28, 29}};
    for (size_t i = 0; i < kStyles.size(); ++i) {
        add_sound(
            c, std::to_string(pairs[i][0]), [i] { return finish_loop(frenzy_loop(i), kMusicRms); }, true);
        add_sound(
            c, std::to_string(pairs[i][1]),
            [i] {
                Stereo s = frenzy_loop(i);
                destroy(s.l, 1.7 + 0.1 * double(i));
                destroy(s.r, 1.9 + 0.1 * double(i));
                return finish_loop(std::move(s), kMusicRms);
            },
            true);
    }
}

}  // namespace bake::snd
