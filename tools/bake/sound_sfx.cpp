// Effect sounds: airhorn, explosions, hits, shots and guns, animals, cash register, the tap tick,
// the camera shutter, the CONFIRMED sting and the purchase sounds built from them. Each is a short
// mono one-shot from its own fixed seed; the assault rifle is a seamless loop (it plays looping).
#include <cmath>

#include "sound_parts.h"

namespace bake::snd {

Mono sfx_explosion(Rng& rng, double seconds) {
    Mono m(static_cast<size_t>(frames_of(seconds)));
    Svf f;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        // The cutoff falls from 5150 Hz towards 150 with an 80 ms time constant, turning a bright
        // crack into a rumble.
        f.run(rng.noise(), 150 + 5000 * std::exp(-t / 0.08), 0.8);
        m[i] = float(f.lp * perc(t, 0.002, seconds * 0.3));
    }
    // The kick goes in before the distortion so that noise and thump saturate together as one
    // blast. At 0.8 of the length it fits inside the buffer.
    mix(m, kick(seconds * 0.8, 90, 28, 0.4), 0, 0.8f, false);
    distort(m, 2.5);
    return m;
}

Mono sfx_gunshot(Rng& rng, double body) {
    Mono m(static_cast<size_t>(frames_of(0.35)));
    Svf f;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        f.run(rng.noise(), 2500 + 6000 * std::exp(-t / 0.01), 0.7);
        m[i] = float((f.lp + f.hp * 0.5) * perc(t, 0.0005, 0.04));
    }
    // Body scales the thump alone, not the noise: 1.0 gives a kick gain of 0.7 and 2.0 gives 1.4.
    // The shot lasts 0.35 s either way.
    mix(m, kick(0.15, 200, 60, 0.5), 0, float(0.7 * body), false);
    distort(m, 3);
    return m;
}

Mono sfx_fizz(Rng& rng, double seconds) {
    Mono m(static_cast<size_t>(frames_of(seconds)));
    // NOTE: the pops stay near the hiss' own level: the sound is levelled by its peak, and loud
    // pops would leave the fizz itself far quieter than every other sound.
    for (size_t i = 0; i < m.size(); ++i) {  // sparse crackle of bursting bubbles
        double t = double(i) / kRate;
        // On average four samples in a thousand carry a pop. A pop takes an extra draw, so
        // changing the odds changes the noise that follows as well.
        float pop = rng.uni() < 0.004 ? rng.noise() * 1.2f : 0.f;
        // The level rises over the first 100 ms and falls over the last third of a second.
        m[i] = float((rng.noise() * 0.25 + pop) * std::min(1.0, t * 10) * std::min(1.0, (seconds - t) * 3));
    }
    highpass(m, 3000);
    return m;
}

Mono sfx_airhorn(Rng& rng, double seconds, double hz) {
    SynthVoice v{Wave::Saw, 0.01, 0.05, 0.9, 0.06, 2200, 1200, 1.5, 0.1};
    v.detune = 0.03;
    v.drive = 2;
    v.glide = 0.05;
    Mono m = synth_note(v, hz, seconds, rng);
    // The second horn plays a fifth above at half level. Both have the same hold and release, so
    // their buffers are equally long. The boost comes after the mix and colours the two together.
    mix(m, synth_note(v, hz * 1.5, seconds, rng), 0, 0.5f, false);
    peak_boost(m, 1800, 2, 3);
    return m;
}

namespace {

Mono airhorn() {
    Rng rng(101);
    Mono m(static_cast<size_t>(frames_of(1.8)));
    // Three short blasts come 0.2 s apart, then a long one. With release and margin the last ends
    // at 0.6 + 1.0 + 0.06 + 0.01 = 1.67 s, inside the 1.8 s buffer.
    const double at[4] = {0, 0.2, 0.4, 0.6}, len[4] = {0.12, 0.12, 0.12, 1.0};
    for (int k = 0; k < 4; ++k) mix(m, sfx_airhorn(rng, len[k], 466), frames_of(at[k]), 1, false);
    return m;
}

Mono hit() {
    Rng rng(102);
    Mono m = sfx_gunshot(rng, 2.0);
    // The shot is only 0.35 s long, so it is padded with silence before the mixes; otherwise the
    // 0.7 s bell would have no room to ring.
    m.resize(static_cast<size_t>(frames_of(0.7)), 0.f);
    mix(m, bell(311, 0.7, 2.76, 3.0, 0.2), 0, 0.3f, false);
    mix(m, kick(0.5, 140, 40, 0.8), 0, 1.0f, false);
    return m;
}

Mono rifle_shot() {
    Rng rng(103);
    Mono m = sfx_gunshot(rng, 1.2);
    echo(m, 0.11, 0.3f, 3, false);
    return m;
}

Mono guns() {  // three seconds of spraying with a tinkle of shells
    Rng rng(104);
    Mono m(static_cast<size_t>(frames_of(3.2)));
    // The gap varies between 70 and 90 ms, so the burst holds roughly 34 to 43 shots and avoids a
    // mechanical beat.
    for (double t = 0; t < 3.0; t += 0.07 + rng.uni() * 0.02) {
        mix(m, sfx_gunshot(rng, 0.6 + rng.uni() * 0.4), frames_of(t), float(0.6 + rng.uni() * 0.4), false);
        if (rng.uni() < 0.3)
            mix(m, bell(3000 + rng.uni() * 1500, 0.15, 1.7, 0.5, 0.04), frames_of(t + 0.15), 0.08f, false);
    }
    return m;
}

Stereo assault_loop() {  // ten rounds a second, an exact second: loops seamlessly
    Rng rng(105);
    Stereo s(static_cast<size_t>(kRate));
    // The last shot starts at 0.9 s and lasts 0.35 s, so its final quarter second wraps onto the
    // start of the loop. The shots alternate between the two sides.
    for (int k = 0; k < 10; ++k)
        mix(s, sfx_gunshot(rng, 0.8), long(k) * kRate / 10, 0.8f, (k % 2) ? 0.2f : -0.2f, true);
    return s;
}

// A cartoon cat: a buzzy voice gliding up and down through an "ee-a-oo" mouth.
Mono meow(double hz, double seconds, double wobble_hz) {
    Rng rng(106);
    Mono m(static_cast<size_t>(frames_of(seconds)));
    Svf f1, f2;
    double ph = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate, u = t / seconds;
        // The pitch climbs to 1.6 times hz about 36% of the way in, is back at hz by 71% and stays
        // there, apart from the 3% wobble.
        double f0 =
            hz * (1 + 0.6 * std::sin(kPi * std::min(1.0, u * 1.4))) * (1 + 0.03 * std::sin(2 * kPi * wobble_hz * t));
        ph = std::fmod(ph + f0 / kRate, 1.0);
        float x = osc_saw(ph, f0 / kRate) + 0.05f * rng.noise();
        f1.run(x, 2800 - 2000 * u, 4);
        f2.run(x, 3500 - 1000 * u, 5);
        // Hold and release are 0.6 and 0.4 of the length, so the release finishes exactly with the
        // buffer.
        m[i] = float((f1.bp + 0.6 * f2.bp) * adsr(t, 0.04, 0.1, 0.8, seconds * 0.4, seconds * 0.6));
    }
    return m;
}

Mono woof() {
    Rng rng(107);
    Mono m(static_cast<size_t>(frames_of(0.7)));
    for (double at : {0.0, 0.3}) {
        Mono b(static_cast<size_t>(frames_of(0.22)));
        Svf f;
        double ph = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = double(i) / kRate;
            // Each bark starts at 260 * 1.4 = 364 Hz and drops quickly, while (1 - t) adds a slow
            // sag to 0.78 by its end.
            double f0 = 260 * (1 + 0.4 * std::exp(-t / 0.03)) * (1 - t);
            ph = std::fmod(ph + f0 / kRate, 1.0);
            f.run(osc_saw(ph, f0 / kRate) + 0.4f * rng.noise(), 900 - 1500 * t, 2.5);
            b[i] = float(f.bp * perc(t, 0.008, 0.07));
        }
        distort(b, 2);
        // The fade comes after the distortion, so the last sample is still zero when the bark is
        // mixed in. The count is fixed, so a bark must be at least 441 samples long.
        for (size_t i = 0; i < 441; ++i) b[b.size() - 1 - i] *= float(i) / 441.f;
        mix(m, b, frames_of(at), 1, false);
    }
    return m;
}

Mono cash() {  // drawer rattle, then the bell
    Rng rng(108);
    Mono m(static_cast<size_t>(frames_of(1.1)));
    // The six rattles start 12 ms apart, the last at 60 ms, and overlap into one clatter that ends
    // as the bell strikes at 100 ms.
    for (int k = 0; k < 6; ++k) {
        Mono c = hat(rng, 0.04, 4000);
        mix(m, c, frames_of(0.012 * k), 0.5f, false);
    }
    mix(m, bell(2093, 0.9, 2.0, 1.2, 0.35), frames_of(0.1), 0.9f, false);
    mix(m, bell(2637, 0.9, 2.0, 1.0, 0.3), frames_of(0.1), 0.5f, false);
    return m;
}

Mono tip() {
    Mono m(static_cast<size_t>(frames_of(0.07)));
    double ph = 0;
    for (size_t i = 0; i < m.size(); ++i) {
        double t = double(i) / kRate;
        // The tick is a chirp that falls from 3000 Hz towards 1800 with a 10 ms time constant.
        ph += (1800 + 1200 * std::exp(-t / 0.01)) / kRate;
        m[i] = float(std::sin(2 * kPi * ph) * perc(t, 0.0005, 0.015));
    }
    return m;
}

Mono photo_shot() {  // shutter: two clacks and a short film wind
    Rng rng(110);
    Mono m(static_cast<size_t>(frames_of(0.6)));
    for (double at : {0.0, 0.07}) mix(m, snare(rng, 0.06, 1200, 0.5), frames_of(at), 0.8f, false);
    Mono wind(static_cast<size_t>(frames_of(0.3)));
    double ph = 0;
    for (size_t i = 0; i < wind.size(); ++i) {
        ph = std::fmod(ph + 55.0 / kRate, 1.0);
        // Noise sounds during the first fifth of each cycle, 55 times a second, which gives the
        // ratchet of the wind. The sine swells the whole from silence and back.
        wind[i] = (ph < 0.2 ? rng.noise() : 0.f) * 0.4f * float(std::sin(kPi * double(i) / double(wind.size())));
    }
    highpass(wind, 1500);
    mix(m, wind, frames_of(0.18), 1, false);
    return m;
}

Mono confirmed_sting() {  // short: it restarts with every mark
    Rng rng(111);
    SynthVoice v{Wave::Square, 0.002, 0.05, 0.7, 0.04, 4000, 0, 0.8, 0.1};
    Mono m(static_cast<size_t>(frames_of(0.4)));
    mix(m, synth_note(v, 988, 0.08, rng), 0, 0.5f, false);
    // The second note starts at 90 ms while the first, 130 ms long with its release, is still
    // fading, so the two join without a gap.
    mix(m, synth_note(v, 1319, 0.18, rng), frames_of(0.09), 0.5f, false);
    mix(m, snare(rng, 0.15, 300, 0.8), 0, 0.5f, false);
    return m;
}

Mono flappy_assault() {  // wing flaps, then bursts of fire
    Rng rng(112);
    Mono m(static_cast<size_t>(frames_of(3.6)));
    for (double t = 0; t < 1.0; t += 0.18) {
        Mono flap = hat(rng, 0.12, 700);
        // The extra low-pass takes the hiss out of the hat and leaves a dull flap; the gain of 2.5
        // makes up for the level lost.
        lowpass(flap, 1500);
        mix(m, flap, frames_of(t), 2.5f, false);
    }
    for (double t = 1.0; t < 3.4; t += 0.09) mix(m, sfx_gunshot(rng, 0.7), frames_of(t), 0.7f, false);
    return m;
}

Mono lsd_cats() {
    Mono m = meow(620, 0.9, 7);
    Mono b = meow(460, 1.0, 5);
    mix(m, b, frames_of(0.25), 0.7f, false);
    // The padding goes in before the wobble and the echo, so both also run over the added silence.
    m.resize(static_cast<size_t>(frames_of(1.6)), 0.f);
    wobble(m, 9, 60, 80);
    echo(m, 0.13, 0.45f, 4, false);
    return m;
}

Mono fountain() {  // the fizzing pour
    Rng rng(113);
    Mono m = sfx_fizz(rng, 1.5);
    mix(m, kick(0.2, 400, 150, 0.0), 0, 0.4f, false);
    return m;
}

// Taking the builder as a template argument makes one<hit> a plain function without parameters,
// which add_sound can store. It suits builders that take no arguments; the rest are wrapped in
// lambdas.
template <Mono (*F)()>
Pcm one() {
    return finish_oneshot(F());
}

}  // namespace

void add_sfx(Catalogue& c) {
    add_sound(c, "sndAirhorn", one<airhorn>);
    // The generator is created inside the lambda, so each call renders the same explosion from
    // seed 120.
    add_sound(c, "sndExplosion", [] {
        Rng r(120);
        return finish_oneshot(sfx_explosion(r, 1.6));
    });
    add_sound(c, "sndHit", one<hit>);
    add_sound(c, "sndRifleShoot", one<rifle_shot>);
    add_sound(c, "sndGuns", one<guns>);
    // This is the one looping entry here: the true flag and finish_loop belong together, and the
    // builder wraps its tails to match.
    add_sound(
        c, "sndAssaultRifle", [] { return finish_loop(assault_loop(), 0.12); }, true);
    add_sound(c, "sndMeow", [] { return finish_oneshot(meow(700, 0.7, 6)); });
    add_sound(c, "sndWoof", one<woof>);
    add_sound(c, "sndCash", one<cash>);
    add_sound(c, "sndTip", [] { return finish_oneshot(tip(), 0.6); });
    add_sound(c, "sndPhotoShot", one<photo_shot>);
    add_sound(c, "sndConfirmed", one<confirmed_sting>);
    add_sound(c, "45", [] {
        Rng r(121);
        return finish_oneshot(sfx_airhorn(r, 1.3, 415));
    });
    add_sound(c, "47", [] {
        Rng r(122);
        Mono m(static_cast<size_t>(frames_of(1.6)));
        // The shots share one generator, so each has its own noise although the spacing is an even
        // tenth of a second.
        for (int k = 0; k < 14; ++k) mix(m, sfx_gunshot(r, 0.8), frames_of(k * 0.1), 0.8f, false);
        return finish_oneshot(std::move(m));
    });
    add_sound(c, "48", one<fountain>);
    add_sound(c, "65", one<flappy_assault>);
    add_sound(c, "66", one<lsd_cats>);
}

}  // namespace bake::snd
