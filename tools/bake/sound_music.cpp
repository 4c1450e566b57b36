// The calm music: one seamless loop per skin, each in its own mood (chill synth, swamp pluck,
// chiptune, happy bells, fast bass, icy pads, space pads, a mysterious waltz), plus add_sounds,
// which gathers every sound of the game. All loops are bars of a fixed tempo with tails wrapped.
#include <cmath>

#include "sound_parts.h"

namespace bake {

namespace snd {

// The renderer is stored and not run here, so registering costs no synthesis. Entries keep the
// order of the calls, and a repeated key is not checked for.
void add_sound(Catalogue& c, const std::string& key, SynthFn make, bool loop) {
    c.sounds.push_back(SoundSpec{key, std::move(make), loop});
}

void pad_chords(Song& s, const Chords& chords, int per, float gain, double cutoff, double attack) {
    // Integer division drops an incomplete last slot, which would stay without a chord. The tracks
    // below use totals that divide evenly, such as 256 / 32 = 8 or 72 / 12 = 6.
    int slots = s.grid.steps / per;
    for (int k = 0; k < slots; ++k) {
        const auto& ch = chords[size_t(k) % chords.size()];
        for (size_t n = 0; n < ch.size(); ++n) {
            // The tones are spread from left to right: four of them land at -0.6, -0.2, 0.2 and
            // 0.6. A single tone is centred, which also avoids dividing by zero.
            float pan = ch.size() > 1 ? float(n) / float(ch.size() - 1) * 1.2f - 0.6f : 0.f;
            // The pad is held for the whole slot and its release runs past it, so neighbouring
            // chords overlap. With an attack of 0.6 s the old chord fades for 0.72 s under the new
            // one.
            s.put(pad(s.rng, midi_hz(ch[n]), per * s.step_s(), attack, attack * 1.2, cutoff), k * per, gain, pan);
        }
    }
}

// Only pitch and timing are decided here; play has to render the note and place it in a mix. It
// gets the absolute step for placing and the step within the slot for accents.
void figure(Song& s, const Chords& chords, int per, const std::vector<int>& fig, int octave,
            const std::function<void(double, int, int)>& play) {
    int slots = s.grid.steps / per;
    for (int k = 0; k < slots; ++k) {
        const auto& ch = chords[size_t(k) % chords.size()];
        for (int st = 0; st < per; ++st) {
            // The index starts again with each slot, so a new chord begins on the first entry. A
            // six-entry figure over 16 steps runs twice, plays four more entries and then
            // restarts.
            int tone = fig[size_t(st) % fig.size()];
            if (tone < 0) continue;
            int n = int(ch.size());
            // Tones past the end of the chord start over an octave higher. With {57, 60, 64, 67}
            // and octave 0, tone 5 gives index 1 and one octave, so 60 + 12 = 72.
            double note = ch[size_t(tone % n)] + 12 * (tone / n) + 12 * octave;
            play(midi_hz(note), k * per + st, st);
        }
    }
}

void strum(Song& s, const Chords& chords, int per, const std::string& rhythm, int octave,
           const std::function<void(double, int, int)>& play) {
    for (int st = 0; st < s.grid.steps; ++st) {
        // The rhythm is indexed by the absolute step and does not restart with the chord. Only a
        // small 'x' counts here, unlike Song::pattern, which also takes 'X'. The string must not
        // be empty, as its size is the divisor.
        if (rhythm[size_t(st) % rhythm.size()] != 'x') continue;
        const auto& ch = chords[size_t(st / per) % chords.size()];
        for (size_t n = 0; n < ch.size(); ++n) play(midi_hz(ch[n] + 12 * octave), st, int(n));
    }
}

void fade_edges(Stereo& s, double in_s, double out_s) {
    // Both lengths are capped at the track's size. If the two fades overlap, the samples they
    // share are scaled by both gains.
    size_t fi = std::min(s.size(), size_t(frames_of(in_s))), fo = std::min(s.size(), size_t(frames_of(out_s)));
    for (size_t i = 0; i < fi; ++i) {
        float g = float(i) / float(fi);
        s.l[i] *= g;
        s.r[i] *= g;
    }
    for (size_t i = 0; i < fo; ++i) {
        float g = float(i) / float(fo);
        s.l[s.size() - 1 - i] *= g;
        s.r[s.size() - 1 - i] *= g;
    }
}

// Soft four-on-the-floor-less groove: kick, offbeat hats, optional snare.
static void soft_drums(Song& s, const std::string& k, const std::string& sn, const std::string& h, float g) {
    // Kick and snare are rendered once and reused, while each hat is drawn anew and so differs a
    // little. The snare takes its noise from s.rng even when its pattern is empty, so the hats
    // after it do not depend on that pattern.
    Mono kk = kick(0.35, 120, 48, 0.1), ss = snare(s.rng, 0.25, 190, 0.6);
    s.pattern(k, [&](int st, float a) { s.put(kk, st, g * a); });
    s.pattern(sn, [&](int st, float a) { s.put(ss, st, g * 0.5f * a, 0.1f); });
    s.pattern(h, [&](int st, float a) { s.put(hat(s.rng, 0.06, 9000), st, g * 0.25f * a, 0.3f); });
}

static Pcm chill_synth() {  // skin 0
    // 256 steps at four per beat make 64 beats, or 40 seconds at 96 bpm. Four chords of 32 steps
    // fill 128, so the progression is heard twice and step 128 is where it comes round again.
    Song s(96, 4, 256, 1600);
    Chords ch = {{57, 60, 64, 67}, {53, 57, 60, 64}, {48, 55, 60, 64}, {55, 59, 62, 67}};
    pad_chords(s, ch, 32, 0.16f, 1400, 0.6);
    // The values are positional and follow the field order of SynthVoice: a, d, s, r, cutoff,
    // env_cut, q, cut_decay. Reordering the struct would silently change these voices. Here the
    // filter opens at 300 + 500 = 800 Hz and settles towards 300.
    SynthVoice bass{Wave::Saw, 0.005, 0.3, 0.5, 0.1, 300, 500, 1.0, 0.1};
    figure(s, ch, 32, {0, -1, -1, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, -1, -1}, -2,
           [&](double hz, int st, int) { s.put(synth_note(bass, hz, 0.5, s.rng), st, 0.5f); });
    SynthVoice lead{Wave::Tri, 0.01, 0.2, 0.4, 0.2, 2500, 1000, 0.9, 0.2};
    lead.vibrato = 0.004;
    // The lead gets a bus of its own so that the echo touches neither the pads, the bass nor the
    // drums. It has the mix's length because the two are added sample by sample below.
    Stereo wet(s.mixbus.size());
    figure(s, ch, 32, {4, -1, -1, 2,  -1, -1, 3,  -1, 1, -1, -1, -1, 2,  -1, -1, -1,
                       4, -1, 5,  -1, -1, 3,  -1, -1, 2, -1, -1, -1, -1, -1, -1, -1},
           0, [&](double hz, int st, int) {
               bool high = st >= 128;  // the second half answers an octave up
               mix(wet, synth_note(lead, high ? hz * 2 : hz, 0.3, s.rng), s.grid.at(st), high ? 0.17f : 0.22f, 0, true);
           });
    // Three steps are three quarters of a beat, so the repeats fall between the beats.
    echo(wet, s.step_s() * 3, 0.45f, 4, true);
    for (size_t i = 0; i < wet.size(); ++i) {
        s.mixbus.l[i] += wet.l[i];
        s.mixbus.r[i] += wet.r[i];
    }
    soft_drums(s, "x.......x.x.....", "....x.......x...", "..x...x...x...x.", 0.5f);
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

static Pcm swamp_pluck() {  // skin 1: banjo-ish rolls over a lazy boom-chick
    Song s(112, 4, 256, 2300);
    Chords ch = {{55, 59, 62}, {55, 59, 62}, {48, 52, 55}, {50, 54, 57}};
    // The accent falls on each third step of the slot, across the four-step beat. It restarts with
    // the chord: after step 30 the next accent comes two steps later, on step 0 of the new slot.
    figure(s, ch, 32, {0, 1, 2, 0, 1, 2, 0, 1, 2, 1, 0, 2, 1, 0, 2, 1}, 1, [&](double hz, int st, int k) {
        s.put(pluck(s.rng, hz, 1.2, 0.8, 0.993), st, k % 3 == 0 ? 0.4f : 0.28f, 0.3f);
    });
    figure(s, ch, 32, {0, -1, -1, -1, 2, -1, -1, -1}, -1,
           [&](double hz, int st, int) { s.put(pluck(s.rng, hz, 0.9, 0.3, 0.995), st, 0.8f, -0.1f); });
    strum(s, ch, 32, "..x...x.", 0, [&](double hz, int st, int n) {
        s.put(pluck(s.rng, hz, 0.4, 0.6, 0.985), st, 0.12f, -0.4f + 0.2f * float(n));
    });
    // One scrape is rendered and reused, so its hits differ in level alone.
    Mono scrape = hat(s.rng, 0.09, 3500);
    s.pattern("x.xxx.xxx.xxx.xx", [&](int st, float a) { s.put(scrape, st, 0.12f * a, 0.5f); });
    Mono boom = kick(0.3, 90, 45, 0.05);
    s.pattern("x.......x.......", [&](int st, float a) { s.put(boom, st, 0.4f * a); });
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

static Pcm chiptune() {  // skin 2
    Song s(140, 4, 256, 1800);
    Chords ch = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // With env_cut at 0 the filter stays at 8000 Hz for the whole note, which leaves the raw wave
    // shapes bright.
    SynthVoice sq{Wave::Square, 0.001, 0.08, 0.6, 0.03, 8000, 0, 0.7, 0.1};
    SynthVoice arp{Wave::Pulse, 0.001, 0.05, 0.3, 0.02, 8000, 0, 0.7, 0.1};
    SynthVoice tri{Wave::Tri, 0.001, 0.1, 0.9, 0.02, 8000, 0, 0.7, 0.1};
    double st_s = s.step_s();
    figure(s, ch, 16, {0, 1, 2, 3, 2, 1}, 1,
           [&](double hz, int st, int) { s.put(synth_note(arp, hz, st_s * 0.8, s.rng), st, 0.12f, 0.3f); });
    figure(s, ch, 16, {0, -1, 0, -1, 2, -1, 0, -1}, -1,
           [&](double hz, int st, int) { s.put(synth_note(tri, hz, st_s * 1.6, s.rng), st, 0.5f); });
    std::vector<int> mel = {2, -1, 3, -1, 4,  -1, 3,  2, -1, 1,  -1, 2, 0, -1, -1, -1,
                            4, -1, 5, 4,  -1, 3,  -1, 2, 3,  -1, -1, 1, 2, -1, -1, -1};
    int per = 16;
    figure(s, ch, per, mel, 1, [&](double hz, int st, int) {
        int len = 1;
        while (len < 3 && mel[size_t((st + len) % 32)] < 0) ++len;
        bool high = st >= 128;
        s.put(synth_note(sq, high ? hz * 2 : hz, st_s * len * 0.9, s.rng), st, high ? 0.16f : 0.22f, -0.2f);
    });
    // The drums have their own generator, so changing the number of notes above does not alter
    // their noise. The snare is drawn before the hat, so its length still affects the hat's noise.
    Rng nr(77);
    Mono snr = hat(nr, 0.12, 2500), hh = hat(nr, 0.03, 9000), kk = kick(0.12, 300, 60, 0.0);
    s.pattern("x.....x.x.......", [&](int st, float a) { s.put(kk, st, 0.5f * a); });
    s.pattern("....x.......x...", [&](int st, float a) { s.put(snr, st, 0.35f * a); });
    s.pattern("x.x.x.x.x.x.x.x.", [&](int st, float a) { s.put(hh, st, 0.1f * a, 0.4f); });
    Stereo& m = s.mixbus;
    // This has to follow the last put, or later notes would stay smooth. Samples snap to multiples
    // of 1/48, so 0.02 becomes about 0.0208 and 0.01 becomes 0.
    for (size_t i = 0; i < m.size(); ++i) {  // 8-bit-ish grain on the whole mix
        m.l[i] = std::round(m.l[i] * 48) / 48;
        m.r[i] = std::round(m.r[i] * 48) / 48;
    }
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

static Pcm happy_bells() {  // skin 3
    Song s(120, 4, 256, 3300);
    Chords ch = {{60, 64, 67, 72}, {65, 69, 72, 77}, {57, 60, 64, 69}, {67, 71, 74, 79}};
    pad_chords(s, ch, 32, 0.1f, 2000, 0.2);
    figure(s, ch, 32, {0, -1, 2, -1, 1,  -1, 3,  -1, 2, -1, 4, -1, 3, -1, 1,  -1,
                       0, -1, 2, 3,  -1, 4,  -1, 2,  5, -1, 4, -1, 2, -1, -1, -1},
           1, [&](double hz, int st, int k) {
               s.put(bell(hz, 1.2, 3.5, 1.5, 0.5), st, 0.22f, (k % 4) * 0.2f - 0.3f);
               if (st >= 128) s.put(bell(hz * 2, 0.8, 3.5, 1.0, 0.3), st, 0.08f, 0.4f);  // the reprise sparkles
           });
    figure(s, ch, 32, {0, -1, -1, -1, 0, -1, 2, -1}, -2,
           [&](double hz, int st, int) { s.put(bell(hz, 0.5, 1.0, 1.2, 0.25), st, 0.5f); });
    Mono cl = clap(s.rng, 0.2);
    s.pattern("....x.......x...", [&](int st, float a) { s.put(cl, st, 0.3f * a, 0.1f); });
    soft_drums(s, "x.......x.......", "", "..x...x...x...x.", 0.5f);
    // The echo runs over the finished mix, drums included, so it must come after the last part has
    // been placed.
    echo(s.mixbus, s.step_s() * 3, 0.25f, 2, true);
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

static Pcm fast_bass() {  // skin 4: rolling sixteenth bass at a sprint
    Song s(172, 4, 256, 4400);
    Chords ch = {{40, 47}, {40, 47}, {36, 43}, {38, 45}};
    SynthVoice b{Wave::Saw, 0.002, 0.08, 0.5, 0.03, 250, 2200, 2.5, 0.05};
    b.sub = 0.5;
    b.drive = 2;
    double st_s = s.step_s();
    figure(s, ch, 16, {0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 1}, 0, [&](double hz, int st, int k) {
        // Each fourth step keeps the written pitch and the rest jump an octave. On {40, 47} the
        // first three steps give 40, 52 and 59.
        double h = k % 4 == 0 ? hz : hz * 2;
        s.put(synth_note(b, h, st_s * 0.7, s.rng), st, 0.35f);
    });
    Mono kk = kick(0.25, 160, 50, 0.3), sn = snare(s.rng, 0.18, 220, 0.7), hh = hat(s.rng, 0.04, 10000);
    s.pattern("x.........x.....", [&](int st, float a) { s.put(kk, st, 0.6f * a); });
    s.pattern("....x.......x..x", [&](int st, float a) { s.put(sn, st, 0.4f * a); });
    // Even steps are louder than odd ones. With the 0.7 that pattern passes for a small 'x', the
    // gains come to 0.07 and 0.042.
    s.pattern("xxxxxxxxxxxxxxxx", [&](int st, float a) { s.put(hh, st, (st % 2 ? 0.06f : 0.1f) * a, 0.3f); });
    SynthVoice stab{Wave::Square, 0.002, 0.1, 0.2, 0.1, 1800, 1500, 1.0, 0.08};
    // This list must keep the order and count of ch, since both are cycled by slot. The lowest
    // note of each stab lies 24 semitones above the bass root of the same slot, as in 64 over 40.
    strum(s, {{64, 67, 71}, {64, 67, 71}, {60, 64, 67}, {62, 66, 69}}, 16, "......x.", 0,
          [&](double hz, int st, int) { s.put(synth_note(stab, hz, st_s, s.rng), st, 0.08f, 0.3f); });

    return finish_loop(std::move(s.mixbus), kMusicRms);
}

static Pcm icy_pads() {  // skin 5
    Song s(84, 4, 256, 5500);
    Chords ch = {{62, 65, 69, 76}, {58, 62, 65, 72}, {60, 64, 67, 74}, {57, 61, 64, 71}};
    pad_chords(s, ch, 32, 0.2f, 2600, 1.5);
    Stereo sparkle(s.mixbus.size());
    figure(s, ch, 32, {3,  -1, -1, -1, -1, -1, 1,  -1, -1, -1, -1, -1, 2,  -1, -1, -1,
                       -1, -1, 4,  -1, -1, -1, -1, -1, 6,  -1, -1, -1, -1, -1, -1, -1},
           1, [&](double hz, int st, int k) {
               mix(sparkle, bell(hz, 1.5, 7.0, 0.8, 0.6), s.grid.at(st), 0.12f, (k % 3 - 1) * 0.6f, true);
           });
    echo(sparkle, s.step_s() * 6, 0.5f, 5, true);
    for (size_t i = 0; i < sparkle.size(); ++i) {
        s.mixbus.l[i] += sparkle.l[i];
        s.mixbus.r[i] += sparkle.r[i];
    }
    Mono air(s.mixbus.size());
    for (auto& x : air) x = s.rng.noise();
    bandpass(air, 6000, 2);
    for (size_t i = 0; i < air.size(); ++i) {
        // The swell makes four whole cycles over the loop, moving between 0 and 0.06, so the gain
        // matches where the end meets the start.
        float g = 0.03f * float(1 + std::sin(2 * kPi * 4 * double(i) / double(air.size())));
        s.mixbus.l[i] += g * air[i];
        // The right side reads the same noise 4410 samples ahead, which widens the sound without a
        // second render. The modulo keeps the index inside the buffer.
        s.mixbus.r[i] += g * air[(i + 4410) % air.size()];
    }
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

static Pcm space_pads() {  // skin 6
    Song s(72, 4, 128, 6600);
    Chords ch = {{45, 52, 57, 64}, {43, 50, 55, 62}, {41, 48, 53, 60}, {43, 50, 55, 62}};
    pad_chords(s, ch, 32, 0.22f, 900, 2.0);
    Stereo blips(s.mixbus.size());
    figure(s, ch, 32, {3, -1, -1, 5, -1, -1, -1, -1, 2, -1, -1, -1, 6, -1, -1, -1}, 1, [&](double hz, int st, int k) {
        mix(blips, bell(hz, 0.6, 1.0, 0.4, 0.15), s.grid.at(st), 0.15f, k % 2 ? 0.7f : -0.7f, true);
    });
    echo(blips, s.step_s() * 3, 0.6f, 6, true);
    for (size_t i = 0; i < blips.size(); ++i) {
        s.mixbus.l[i] += blips.l[i];
        s.mixbus.r[i] += blips.r[i];
    }
    Svf f;
    Mono sweep(s.mixbus.size());
    // The noise is stored first because both passes below must feed the filter identical samples;
    // fresh draws in the second pass would not line up with the state left by the first.
    for (size_t i = 0; i < sweep.size(); ++i) sweep[i] = s.rng.noise();
    for (int pass = 0; pass < 2; ++pass)  // second pass: the filter state is already periodic
        for (size_t i = 0; i < sweep.size(); ++i) {
            double ph = double(i) / double(sweep.size());
            // The cutoff moves from 400 to 2000 Hz and back twice per loop, so it ends where it
            // began. The first pass only settles the filter and its output is dropped.
            f.run(sweep[i], 400 + 1600 * (0.5 - 0.5 * std::cos(2 * kPi * 2 * ph)), 4);
            if (pass) {
                s.mixbus.l[i] += float(f.bp * 0.05);
                s.mixbus.r[i] += float(f.bp * 0.05);
            }
        }
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

static Pcm waltz() {           // skin 7: oom-pah-pah in D minor, music box on top
    // Six slots of 12 steps share four chords, so the last two slots repeat the first two chords
    // and the loop returns from the second chord to the first.
    Song s(138, 1, 72, 7700);  // 24 bars of three beats, a chord per four bars
    Chords ch = {{50, 53, 57}, {45, 49, 52, 55}, {43, 46, 50}, {45, 49, 52}};
    // With one step per beat, a step's length is also the beat's.
    double beat = s.step_s();
    figure(s, ch, 12, {0, -1, -1, 1, -1, -1}, -1,
           [&](double hz, int st, int) { s.put(pluck(s.rng, hz, 1.0, 0.4, 0.995), st, 0.6f); });
    strum(s, ch, 12, ".xx", 0,
          [&](double hz, int st, int n) { s.put(pluck(s.rng, hz, 0.4, 0.5, 0.98), st, 0.1f, 0.1f * float(n)); });
    SynthVoice lead{Wave::Saw, 0.05, 0.2, 0.7, 0.3, 1400, 600, 1.5, 0.2};
    lead.vibrato = 0.006;
    lead.detune = 0.004;
    // Tone 3 depends on the chord's size: {50, 53, 57} wraps to 50 + 12, while {45, 49, 52, 55}
    // has a real fourth note, 55. The call below then adds an octave to either.
    std::vector<int> mel = {2, 1, 0, 3, -1, 2, 1, -1, 0, 2, -1, -1};
    figure(s, ch, 12, mel, 1, [&](double hz, int st, int) {
        s.put(synth_note(lead, hz, beat * 0.9, s.rng), st, 0.14f, -0.2f);
        // Step 36 is the middle of the 72; from there the bell is more than twice as loud.
        s.put(bell(hz * 2, 0.8, 4.0, 1.0, 0.3), st, st >= 36 ? 0.12f : 0.05f, 0.4f);  // the music box takes over
    });
    echo(s.mixbus, beat * 1.5, 0.2f, 2, true);
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

// The keys do not run in skin order: skin 1 is "23" and skin 7 is "19". Each track ends in
// finish_loop, which goes with the loop flag set here.
void add_calm_tracks(Catalogue& c) {
    add_sound(c, "16", chill_synth, true);
    add_sound(c, "23", swamp_pluck, true);
    add_sound(c, "18", chiptune, true);
    add_sound(c, "22", happy_bells, true);
    add_sound(c, "20", fast_bass, true);
    add_sound(c, "21", icy_pads, true);
    add_sound(c, "17", space_pads, true);
    add_sound(c, "19", waltz, true);
}

}  // namespace snd

// The parts append to the same list, so this order is the order of the catalogue.
void add_sounds(Catalogue& c) {
    snd::add_calm_tracks(c);
    snd::add_frenzy_tracks(c);
    snd::add_effect_tracks(c);
    snd::add_sfx(c);
    snd::add_screams(c);
    snd::add_voices(c);
}

}  // namespace bake
