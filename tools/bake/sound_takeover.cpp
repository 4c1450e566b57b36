// Tracks that take over the music for a meme effect (420 BLAZE IT, SWAG, ANONYMOUS, KRANDO), the
// ANONYMOUS escape tune and the intro sting. They play once, so they have a real start and end
// (no wrap) but are levelled like the loops, so a takeover is as loud as the music it replaces.
#include <cmath>

#include "sound_parts.h"

namespace bake::snd {

namespace {

// The fades come before the levelling, so their quiet parts count in the measured loudness. The
// mix is moved out, so the song must not be used afterwards.
Pcm finish_track(Song& s, double fade_out) {
    fade_edges(s.mixbus, 0.005, fade_out);
    return finish_loop(std::move(s.mixbus), kMusicRms);
}

Pcm blaze_track() {  // a lazy dub skank with long echoes
    Song s(76, 4, 64, 6200);
    s.loop = false;
    Chords ch = {{57, 60, 64}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}};
    // The chords get a buffer of their own so that the echo below touches only them and leaves
    // bass and drums dry.
    Stereo sk(s.mixbus.size());
    SynthVoice org{Wave::Square, 0.003, 0.08, 0.3, 0.05, 1800, 800, 1.0, 0.05};
    strum(s, ch, 16, "....x.......x...", 0, [&](double hz, int st, int) {
        mix(sk, synth_note(org, hz, 0.12, s.rng), s.grid.at(st), 0.12f, 0.3f, false);
    });
    echo(sk, s.step_s() * 3, 0.5f, 5, false);
    // The echo has lengthened sk by five taps; cutting it back is required, because the adding
    // loop below runs over sk.size() and would otherwise write past the end of the mixbus.
    sk.l.resize(s.mixbus.size());
    sk.r.resize(s.mixbus.size());
    SynthVoice bass{Wave::Sine, 0.01, 0.2, 0.8, 0.1, 400, 100, 0.8, 0.1};
    figure(s, ch, 16, {0, -1, -1, 0, -1, -1, 1, -1, 2, -1, -1, -1, 1, -1, 0, -1}, -2,
           [&](double hz, int st, int) { s.put(synth_note(bass, hz, s.step_s() * 2, s.rng), st, 0.7f); });
    // Kick and rim are rendered once and reused for each hit, while the hats below are built anew
    // per hit from s.rng. That generator is shared, so adding or moving a draw changes the noise
    // that follows.
    Mono k = kick(0.4, 110, 45, 0.1), rim = snare(s.rng, 0.12, 400, 0.3);
    s.pattern("........x.......", [&](int st, float a) {
        s.put(k, st, 0.6f * a);
        s.put(rim, st, 0.3f * a, -0.2f);
    });
    s.pattern("..x...x...x...x.", [&](int st, float a) { s.put(hat(s.rng, 0.05, 8000), st, 0.1f * a, 0.4f); });
    for (size_t i = 0; i < sk.size(); ++i) {
        s.mixbus.l[i] += sk.l[i];
        s.mixbus.r[i] += sk.r[i];
    }
    return finish_track(s, 2.0);
}

Pcm swag_track() {  // half-time trap: gliding 808, rolling hats, brass stabs
    Song s(140, 4, 128, 4900);
    s.loop = false;
    SynthVoice b808{Wave::Sine, 0.002, 0.5, 0.7, 0.2, 2000, 0, 0.7, 0.1};
    b808.drive = 3;
    b808.glide = 0.5;
    // One entry per four steps, as an offset from note 31; -1 is a rest. Step 24 reads entry 6 and
    // plays note 34. Notes are asked to last five steps, so they can overlap the next slot.
    const int bass[8] = {0, -1, -1, 0, -1, -1, 3, -1};
    for (int i = 0; i < s.grid.steps; i += 4)
        if (bass[(i / 4) % 8] >= 0)
            s.put(synth_note(b808, midi_hz(31 + bass[(i / 4) % 8]), s.step_s() * 5, s.rng), i, 0.7f);
    Mono k = kick(0.2, 180, 60, 0.4), cl = clap(s.rng, 0.3);
    s.pattern("x.........x.....x.....x.........", [&](int st, float a) { s.put(k, st, 0.5f * a); });
    s.pattern("........x...............x.......", [&](int st, float a) { s.put(cl, st, 0.5f * a); });
    s.pattern("x.x.x.x.x.xxx.x.x.x.x.x.xxxxx.x.",
              [&](int st, float a) { s.put(hat(s.rng, 0.03, 10000), st, 0.16f * a, 0.3f); });
    SynthVoice brass{Wave::Saw, 0.02, 0.2, 0.6, 0.1, 900, 1500, 1.0, 0.15};
    brass.detune = 0.008;
    strum(s, {{55, 58, 62}, {53, 57, 62}}, 32, "x..x..x.........", 0,
          [&](double hz, int st, int) { s.put(synth_note(brass, hz, s.step_s() * 1.5, s.rng), st, 0.1f, -0.3f); });

    return finish_track(s, 1.5);
}

Pcm anon_track() {  // a dark pulse: low drone, heartbeat, dissonant bells
    Song s(100, 4, 80, 5100);
    s.loop = false;
    double len = double(s.mixbus.size()) / kRate;
    s.put(pad(s.rng, midi_hz(33), len - 2, 1.5, 2, 500, 4), 0, 0.5f);
    // Six semitones above the drone at note 33, about 78 Hz against 55 Hz, which gives the uneasy
    // interval.
    s.put(pad(s.rng, midi_hz(39), len - 2, 3, 2, 700, 3), 0, 0.25f, 0.4f);
    Mono k = kick(0.3, 90, 40, 0.1);
    s.pattern("x..x............", [&](int st, float a) { s.put(k, st, 0.9f * a); });
    const int bells[5] = {69, 70, 75, 64, 70};
    for (int b = 0; b < 5; ++b)
        s.put(bell(midi_hz(bells[b]), 2.5, 1.41, 3.0, 1.0), b * 16 + 8, 0.2f, b % 2 ? 0.5f : -0.5f);
    echo(s.mixbus, s.step_s() * 6, 0.3f, 3, false);
    // The echo has lengthened the mix, so it is cut back to the grid before finishing; otherwise
    // the fade-out would land on the added tail and the track would run long.
    s.mixbus.l.resize(size_t(s.grid.frames));
    s.mixbus.r.resize(size_t(s.grid.frames));
    return finish_track(s, 2.0);
}

Pcm krando_track() {  // 2 s of rising tension, then the drop lands with the effect's hit
    Song s(150, 4, 100, 6300);
    s.loop = false;
    long drop = frames_of(2.0);
    Mono rise(static_cast<size_t>(drop));
    Svf f;
    for (long i = 0; i < drop; ++i) {
        double u = double(i) / double(drop);
        // The filter's centre climbs with the square of the time, from 300 Hz through 1800 Hz
        // halfway to nearly 6300 Hz, while the factor u below raises the volume evenly.
        f.run(s.rng.noise(), 300 + 6000 * u * u, 3);
        rise[size_t(i)] = float(f.bp * u);
    }
    mix(s.mixbus, rise, 0, 0.5f, 0, false);
    double step = s.step_s();
    // Rounded up so that no drum starts before the rise has ended; with a step of 0.1 s this is
    // step 20.
    int first = int(std::ceil(2.0 / step));
    Mono k = kick(0.3, 250, 45, 0.6);
    distort(k, 6);
    SynthVoice b{Wave::Saw, 0.002, 0.1, 0.7, 0.05, 300, 3000, 4, 0.06};
    b.drive = 4;
    for (int i = first; i < s.grid.steps; ++i) {
        // Counted from the drop, not from the track's start, so the first hit is a kick. In each
        // 16 steps kicks fall on 0, 4, 8 and 12, bass on 2, 6, 10 and 14 (the last one raised to
        // note 41), and claps on 4 and 12.
        int p = (i - first) % 16;
        if (p % 4 == 0) s.put(k, i, 0.8f);
        if (p % 4 == 2) s.put(synth_note(b, midi_hz(p == 14 ? 41 : 38), step * 1.5, s.rng), i, 0.4f);
        if (p % 8 == 4) s.put(clap(s.rng, 0.25), i, 0.4f);
        s.put(hat(s.rng, 0.03, 10000), i, 0.08f, 0.3f);
    }
    return finish_track(s, 1.0);
}

Pcm skill_escape() {  // a sneaky minor run over a driving bass: the hacker gets away
    Song s(160, 4, 96, 4700);
    s.loop = false;
    SynthVoice lead{Wave::Pulse, 0.003, 0.1, 0.5, 0.05, 3000, 1000, 1.2, 0.1};
    // One entry per two steps, so a pass takes 32 steps; -1 is a rest for the lead only, as the
    // bass plays on regardless.
    const int mel[16] = {57, 60, 64, 63, 62, 60, 59, 60, 57, -1, 64, 65, 64, 62, 60, 59};
    for (int i = 0; i < s.grid.steps; i += 2) {
        int n = mel[(i / 2) % 16];
        // Every second pass is an octave higher: step 40 reads entry 4, note 62, and plays 74.
        if (n > 0) s.put(synth_note(lead, midi_hz(n + ((i / 32) % 2) * 12), s.step_s() * 1.6, s.rng), i, 0.2f, 0.2f);
        s.put(synth_note(SynthVoice{}, midi_hz(33 + ((i / 16) % 2) * 3), s.step_s() * 0.9, s.rng), i, 0.35f);
    }
    Mono k = kick(0.2, 200, 55, 0.3);
    s.pattern("x...x...x...x...", [&](int st, float a) { s.put(k, st, 0.5f * a); });
    s.pattern("..x...x...x...x.", [&](int st, float a) { s.put(hat(s.rng, 0.05, 9000), st, 0.12f * a, 0.3f); });
    echo(s.mixbus, s.step_s() * 3, 0.25f, 2, false);
    s.mixbus.l.resize(size_t(s.grid.frames));
    s.mixbus.r.resize(size_t(s.grid.frames));
    return finish_track(s, 1.0);
}

Pcm intro() {  // a swell out of the dark, the flash hit at 2 s, then a shaking, splitting chord
    Rng rng(1);
    Stereo s(size_t(frames_of(6.0)));
    long hit_at = frames_of(2.0);
    for (double n : {38.0, 45.0, 50.0}) mix(s, pad(rng, midi_hz(n), 1.8, 1.6, 0.3, 600, 3), 0, 0.3f, 0, false);
    Mono boom = kick(2.0, 150, 30, 0.8);
    Mono crash(size_t(frames_of(2.5)));
    // A 1 ms attack and a 0.5 s time constant leave under 1 % of the level at the end of the 2.5 s
    // buffer, so the cut is not heard as a step.
    for (size_t i = 0; i < crash.size(); ++i) crash[i] = rng.noise() * perc(double(i) / kRate, 0.001, 0.5);
    highpass(crash, 2000);
    mix(s, boom, hit_at, 0.9f, 0, false);
    mix(s, crash, hit_at, 0.5f, 0, false);
    for (double n : {50.0, 53.0, 57.0, 62.0}) {
        SynthVoice v{Wave::Saw, 0.01, 0.5, 0.7, 1.0, 900, 2000, 1.5, 0.4};
        v.detune = 0.015;
        v.vibrato = 0.03;
        v.vib_hz = 9;  // the shake
        // The pan follows the pitch, from -0.75 for note 50 to 0.75 for note 62. Notes outside
        // 48..64 would leave the -1..1 range that mix needs.
        mix(s, synth_note(v, midi_hz(n), 2.8, rng), hit_at, 0.15f, float(n - 56) / 8, false);
    }
    echo(s, 0.09, 0.4f, 4, false, true);
    // Four taps of 0.09 s added 0.36 s; the cut restores six seconds before the fade, so the fade
    // ends at the real end.
    s.l.resize(size_t(frames_of(6.0)));
    s.r.resize(size_t(frames_of(6.0)));
    fade_edges(s, 0.01, 1.0);
    // Levelled by peak with an RMS limit of 0.2, unlike the tracks above, which are brought to the
    // music loudness.
    return finish_oneshot(std::move(s), kPeak, 0.2);
}

}  // namespace

// The builders are handed over as functions and not called here. Each makes its own generator or
// song, so none depends on another having run.
void add_effect_tracks(Catalogue& c) {
    add_sound(c, "sndBlazeTrack", blaze_track);
    add_sound(c, "sndSwagTrack", swag_track);
    add_sound(c, "sndAnonTrack", anon_track);
    add_sound(c, "sndKrandoTrack", krando_track);
    add_sound(c, "sndSkillEscape", skill_escape);
    add_sound(c, "sndIntro", intro);
}

}  // namespace bake::snd
