// Spoken sounds: the skins' voice lines, the frenzy shouts, the refusal quips and the spoken cues,
// said by espeak-ng and made cartoonish (sped-up pitch, a boosted formant, saturation, per-skin
// colour). NOTE: espeak-ng is not thread-safe and may carry state from one text to the next, so
// every text is spoken once, in table order, before the bake's parallel jobs start (the sounds'
// prepare step), and the results are shared.
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "sound_parts.h"

namespace bake::snd {

namespace {

enum class Fx { None, Echo, Radio, Ring, Growl };

struct Voice {
    const char* name;  // espeak-ng voice
    int pitch, range, rate;
    double shift;  // playback speed-up: raises pitch and formants together
    double formant_hz, formant_gain, drive;
    Fx fx;
};

// One voice per skin, then the shared shout, quip and announcer voices.
const Voice kSkinVoice[8] = {
    {"en-US+m3", 55, 60, 165, 1.15, 2500, 2.0, 2.0, Fx::None},           // LOOMIE
    {"en-GB-scotland+m1", 15, 40, 140, 0.88, 700, 2.5, 3.0, Fx::Growl},  // SHREKER
    {"en+f4", 95, 80, 150, 1.55, 3200, 2.0, 1.5, Fx::None},              // YELLOW BEAST
    {"en-US+f2", 80, 90, 160, 1.3, 2800, 2.0, 1.5, Fx::None},            // REKTBOW KUSH
    {"en-US+m4", 60, 70, 240, 1.2, 2200, 2.0, 2.0, Fx::None},            // SANIK
    {"en+f3", 65, 50, 150, 1.12, 3000, 1.8, 1.2, Fx::Echo},              // ELSUMINATI
    {"en-US+m1", 30, 40, 160, 0.96, 1500, 2.0, 3.0, Fx::Radio},          // CUMANDER SHREKPARD
    {"en+croak", 70, 90, 150, 1.35, 2600, 2.0, 2.0, Fx::Ring},           // CILL BIPHER
};
const Voice kShout{"en-US+m3", 75, 99, 130, 1.25, 2400, 2.5, 3.5, Fx::None};
const Voice kQuip{"en-US+m7", 70, 80, 190, 1.4, 2800, 2.0, 2.0, Fx::None};
const Voice kHype{"en-US+m2", 45, 99, 165, 1.1, 2000, 2.2, 3.0, Fx::None};
const Voice kSlow{"en-US+m2", 50, 99, 90, 1.05, 2000, 2.2, 3.0, Fx::Echo};
const Voice kDeep{"en-US+m1", 10, 30, 130, 0.85, 900, 2.0, 3.5, Fx::Growl};

struct Line {
    const char* key;
    const char* text;
    const Voice* voice;
    double seconds = 0;  // the mouthing time of the line's phrase: the speech is paced to fill it
};

const Line kLines[] = {
    {"sndHelloM8", "hello there, mate!", &kSkinVoice[0], 14 / 6.0},
    {"sndYoloOnce", "you only live once!", &kSkinVoice[0], 9 / 6.0},
    {"sndImRealGangsta", "I'm a real gangsta.", &kSkinVoice[0], 7 / 6.0},
    {"snd1v1UScrub", "one versus one me, scrub!", &kSkinVoice[0], 7 / 6.0},
    {"sndWhatRUDoing", "hey, what are you doing in my bog?", &kSkinVoice[1], 15 / 6.0},
    {"sndMyDonkey", "where is my donkey?", &kSkinVoice[1], 9 / 6.0},
    {"sndPikaPika", "pika pika!", &kSkinVoice[2], 5 / 6.0},
    {"sndPikachu", "pika choo!", &kSkinVoice[2], 4 / 6.0},
    {"sndRDhaha", "ha ha ha ha ha!", &kSkinVoice[3], 9 / 6.0},
    {"sndRDhello", "hello there!", &kSkinVoice[3], 6 / 6.0},
    {"sndYoureTooSlow", "you're too slow!", &kSkinVoice[4], 8 / 6.0},
    {"sndHowLong", "how long can you keep up?", &kSkinVoice[4], 10 / 6.0},
    {"sndOkWell", "okay, well, let it go.", &kSkinVoice[5], 14 / 6.0},
    {"sndColdNever", "a little frost never scared me off.", &kSkinVoice[5], 15 / 6.0},
    {"sndIShouldGo", "I should go.", &kSkinVoice[6], 5 / 6.0},
    {"sndWellBangOk", "well. bang. okay.", &kSkinVoice[6], 5 / 6.0},
    {"sndIKnowLots", "I know lots of things.", &kSkinVoice[7], 9 / 6.0},
    {"sndItIsGood", "it is good. very good.", &kSkinVoice[7], 10 / 6.0},
    {"0", "wow!", &kShout},
    {"1", "oh!", &kShout},
    {"2", "yeah!", &kShout},
    {"3", "oh yeah!", &kShout},
    {"4", "woo hoo!", &kShout},
    {"5", "boom!", &kShout},
    {"6", "what?!", &kShout},
    {"7", "yeah boy!", &kShout},
    {"sndQuip1", "nope!", &kQuip},
    {"sndQuip2", "no way!", &kQuip},
    {"sndQuip3", "nah!", &kQuip},
    {"sndWow", "wow!", &kSlow},
    {"46", "wow!", &kQuip},
    {"sndOhBabyItsTripple", "oh baby, a triple!", &kHype},
    {"42", "oh baby, it's triple!", &kHype},
    {"sndYoloBitch", "yolo, baby!", &kShout},
    {"sndYolooo", "yolooooo!", &kSlow},
    {"53", "yolo!", &kShout},
    {"59", "such wow. much doge.", &kQuip},
    {"60", "confirmed!", &kDeep},
    {"sndSanic", "gotta go fast!", &kSkinVoice[4]},
    {"sndMountainDew", "pew pew pew!", &kHype},
    {"sndExplosionAllahAkbar", "ka boom!", &kDeep},
};
constexpr size_t kLineCount = sizeof(kLines) / sizeof(kLines[0]);

Mono* g_collect = nullptr;

int on_samples(short* wav, int n, espeak_EVENT*) {
    if (wav && g_collect)
        for (int i = 0; i < n; ++i) g_collect->push_back(float(wav[i]) / 32768.f);
    return 0;
}

// Drops espeak-ng's leading and trailing silence, so that a line starts with its first word.
void trim_silence(Mono& m) {
    auto loud = [](float x) { return std::fabs(x) > 0.003f; };
    auto first = std::find_if(m.begin(), m.end(), loud);
    auto last = std::find_if(m.rbegin(), m.rend(), loud).base();
    if (first >= last) return m.clear();
    constexpr long kMargin = 200;
    first -= std::min<long>(kMargin, first - m.begin());
    last += std::min<long>(kMargin, m.end() - last);
    m = Mono(first, last);
}

Mono speak(const Voice& v, const char* text, int wpm) {
    Mono raw;
    g_collect = &raw;
    espeak_SetVoiceByName(v.name);
    espeak_SetParameter(espeakRATE, wpm, 0);
    espeak_SetParameter(espeakPITCH, v.pitch, 0);
    espeak_SetParameter(espeakRANGE, v.range, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    std::string t = text;
    espeak_Synth(t.c_str(), t.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    g_collect = nullptr;
    trim_silence(raw);
    return raw;
}

// Shortens every pause longer than `keep` seconds to `keep`, until the line is no longer than
// `want` samples (pauses go first: they carry no words).
void trim_pauses(Mono& m, double keep, std::size_t want, int rate_hz) {
    const std::size_t keep_n = static_cast<std::size_t>(keep * rate_hz);
    Mono out;
    out.reserve(m.size());
    std::size_t quiet = 0, excess = m.size() > want ? m.size() - want : 0;
    for (float x : m) {
        quiet = std::fabs(x) < 0.01f ? quiet + 1 : 0;
        if (quiet > keep_n && excess > 0) {
            --excess;
            continue;
        }
        out.push_back(x);
    }
    m = std::move(out);
}

// Spoken at the voice's natural pace, then fitted to the mouthing time with silence: padded when
// short; when long, its pauses shortened first and only then one faster take (never a slower one,
// which drawls).
Mono paced(const Line& line, int rate_hz) {
    const Voice& v = *line.voice;
    Mono raw = speak(v, line.text, v.rate);
    if (line.seconds <= 0 || raw.empty()) return raw;
    const auto want = static_cast<std::size_t>(line.seconds * v.shift * rate_hz);  // before the speed-up
    if (raw.size() > want) trim_pauses(raw, 0.06, want, rate_hz);
    if (raw.size() > want * 23 / 20) {  // still over by more than 15 %: a faster take, capped
        const double faster = std::min(1.4, double(raw.size()) / double(want));
        raw = speak(v, line.text, int(std::lround(v.rate * faster)));
        if (raw.size() > want) trim_pauses(raw, 0.04, want, rate_hz);
    }
    if (raw.size() < want) raw.resize(want, 0.f);  // the mouth finishes in silence
    return raw;
}

Mono say(const Line& line, int rate_hz) {
    const Voice& v = *line.voice;
    Mono raw = paced(line, rate_hz);
    // Speed-up resampling to 44100 Hz: the cartoon pitch.
    double step = v.shift * rate_hz / kRate;
    Mono out(static_cast<size_t>(double(raw.size()) / step));
    for (size_t i = 0; i < out.size(); ++i) {
        double p = double(i) * step;
        size_t a = size_t(p);
        double f = p - double(a);
        float x0 = raw[a], x1 = a + 1 < raw.size() ? raw[a + 1] : 0.f;
        out[i] = float(x0 * (1 - f) + x1 * f);
    }
    return out;
}

const std::vector<Mono>& spoken() {
    static std::once_flag once;
    static std::vector<Mono> all;
    std::call_once(once, [] {
        int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate <= 0) throw std::runtime_error("espeak-ng failed to start");
        espeak_SetSynthCallback(on_samples);
        // NOTE: the breathy voices draw their breath noise from rand(); seeding it per line makes
        // each line the same whatever was spoken or drawn before it.
        for (std::size_t i = 0; i < kLineCount; ++i) {
            std::srand(static_cast<unsigned>(0x5EED + i));
            all.push_back(say(kLines[i], rate));
        }
        espeak_Terminate();
    });
    return all;
}

void colour(Mono& m, const Voice& v) {
    highpass(m, 110);
    peak_boost(m, v.formant_hz, 1.5, v.formant_gain);
    distort(m, v.drive);
    switch (v.fx) {
        case Fx::Echo:
            echo(m, 0.16, 0.35f, 4, false);
            break;
        case Fx::Radio:
            bandpass(m, 1400, 0.9);
            distort(m, 2.5);
            break;
        case Fx::Ring:
            for (size_t i = 0; i < m.size(); ++i) m[i] *= float(0.6 + 0.4 * std::sin(2 * kPi * 70 * double(i) / kRate));
            echo(m, 0.09, 0.3f, 2, false);
            break;
        case Fx::Growl:
            for (size_t i = 0; i < m.size(); ++i) m[i] *= float(0.8 + 0.2 * std::sin(2 * kPi * 32 * double(i) / kRate));
            break;
        case Fx::None:
            break;
    }
}

Mono voiced(size_t i) {
    Mono m = spoken()[i];
    colour(m, *kLines[i].voice);
    return m;
}

// Spoken cues that also carry an effect underneath.
Mono with_effect(size_t i, const std::string& key) {
    Mono m = voiced(i);
    Rng rng(200 + i);
    if (key == "sndExplosionAllahAkbar") {  // the words first, then the blast: heard over it, they blur
        const long at = long(m.size());
        m.resize(size_t(at) + size_t(frames_of(1.6)), 0.f);
        mix(m, sfx_explosion(rng, 1.6), at, 0.9f, false);
        return m;
    }
    if (key == "42") {
        m.resize(m.size() + size_t(frames_of(0.6)), 0.f);
        mix(m, sfx_gunshot(rng, 1.2), long(m.size()) - frames_of(0.6), 0.9f, false);
    }
    if (key == "sndSanic") {  // a whoosh past the ears, the shout riding on it
        Mono w(m.size() + size_t(frames_of(0.5)));
        Svf f;
        for (size_t k = 0; k < w.size(); ++k) {
            double u = double(k) / double(w.size());
            f.run(rng.noise(), 300 + 3000 * std::sin(kPi * u), 2);
            w[k] = float(0.45 * f.bp * std::sin(kPi * u));  // under the words, not over them
        }
        mix(w, m, frames_of(0.1), 1.2f, false);
        return w;
    }
    if (key == "sndMountainDew") {
        Mono fizz = sfx_fizz(rng, double(m.size()) / kRate + 0.8);
        mix(fizz, m, 0, 1.0f, false);
        return fizz;
    }
    return m;
}

}  // namespace

void add_voices(Catalogue& c) {
    for (size_t i = 0; i < kLineCount; ++i) {
        std::string key = kLines[i].key;
        add_sound(c, key, [i, key] { return finish_oneshot(with_effect(i, key), kPeak, 0.2); });
        c.sounds.back().prepare = [] { spoken(); };
    }
}

}  // namespace bake::snd
