// OpenAlAudio: sources, buffers and the silent fallback.
#include "platform/audio/openal/openal_audio.h"

#include <al.h>
#include <alc.h>
#include <alext.h>
// NOTE: the decoder itself comes from libstb; this include must only declare it.
#define STB_VORBIS_HEADER_ONLY
#include <dlfcn.h>
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/assets/arrival.h"
#include "platform/audio/fake/fake_audio.h"

namespace {
constexpr int kMaxSources = 48;     // well under OpenAL Soft's default of 256 mono sources
constexpr double kMinPitch = 0.01;  // OpenAL refuses a pitch of 0
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// NOTE: with no sound card, ALSA's library and OpenAL Soft each print their failure on stderr
// (ten lines at every start) where the game says it once ("fizzaro: sound: off ..."). A log level
// the user sets (ALSOFT_LOGLEVEL) still wins. ALSA is looked up at run time, as OpenAL Soft itself
// loads it, so a system without it needs nothing.
void quiet_driver_logs() {
#ifdef __EMSCRIPTEN__
    // The browser's sound has no driver of its own and no ALSA to silence.
    (void)ignore_alsa_error;
#else
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);  // kept: the handler lives in it
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignore_alsa_error);
#endif
}
}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::open(const std::string& device, std::string* error) {
    quiet_driver_logs();
    ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!dev) {
        if (error) *error = "no audio device opens" + (device.empty() ? std::string() : " (" + device + ")");
        return nullptr;
    }
    return adopt(dev, {}, error);
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::open_offline(int rate, std::string* error) {
    quiet_driver_logs();
    auto open_loopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* dev = open_loopback && render ? open_loopback(nullptr) : nullptr;
    if (!dev) {
        if (error) *error = "OpenAL has no loopback device";
        return nullptr;
    }
    auto a = adopt(
        dev, {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate},
        error);
    if (a) a->render_ = reinterpret_cast<void*>(render);
    return a;
}

bool OpenAlAudio::render(float* stereo, int frames) {
    if (!render_ || frames <= 0) return false;
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(device_, stereo, frames);
    return true;
}

std::unique_ptr<OpenAlAudio> OpenAlAudio::adopt(ALCdevice_struct* dev, std::vector<int> attrs, std::string* error) {
    // NOTE: OpenAL Soft's output limiter is the mix's last guard: whatever a frenzy stacks on top
    // of the headroom is squeezed under full scale instead of clipping.
#ifdef __EMSCRIPTEN__
    attrs.push_back(0);  // the browser's OpenAL refuses a context with attributes it does not know
#else
    attrs.insert(attrs.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
#endif
    ALCcontext* ctx = alcCreateContext(dev, attrs.data());
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        if (error) *error = "the audio device gives no context";
        return nullptr;
    }
    std::unique_ptr<OpenAlAudio> a(new OpenAlAudio());
    a->device_ = dev;
    a->context_ = ctx;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    a->device_name_ = name ? name : "";
    alListenerf(AL_GAIN, static_cast<float>(kHeadroom));
    return a;
}

OpenAlAudio::~OpenAlAudio() {
    stop_all();
    for (unsigned s : free_sources_) alDeleteSources(1, &s);
    for (auto& [file, b] : buffers_)
        if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

unsigned OpenAlAudio::buffer_for(const SoundAsset& snd) {
    if (snd.file.empty()) return 0;
    const auto it = buffers_.find(snd.file);
    if (it != buffers_.end()) return it->second;
    // NOTE: a file still on its way is silent this time and not remembered as broken.
    if (asset_arrival::coming(snd.file)) return 0;
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_filename(snd.file.c_str(), &channels, &rate, &pcm);
    ALuint b = 0;
    if (frames > 0 && pcm && (channels == 1 || channels == 2)) {
        alGetError();
        alGenBuffers(1, &b);
        alBufferData(b, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm,
                     static_cast<ALsizei>(frames * channels * sizeof(short)), rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &b);
            b = 0;
        }
    }
    std::free(pcm);
    buffers_[snd.file] = b;
    if (!b) say_broken(snd.file);
    return b;
}

void OpenAlAudio::say_broken(const std::string& file) {
    if (!said_broken_.insert(file).second) return;  // once a file
    std::fprintf(stderr, "fizzaro: the sound file %s is missing or cannot be decoded; it plays as silence\n",
                 file.c_str());
}

unsigned OpenAlAudio::take_source() {
    if (lost_) return 0;
    if (!free_sources_.empty()) {
        const unsigned s = free_sources_.back();
        free_sources_.pop_back();
        return s;
    }
    if (sources_made_ >= kMaxSources) return 0;
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++sources_made_;
    return s;
}

void OpenAlAudio::release(Voice& v) {
    if (!v.source) return;
    streams_.erase(v.handle);
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    free_sources_.push_back(v.source);
    v.source = 0;
}

template <class Pred>
void OpenAlAudio::remove_if(Pred pred) {
    std::erase_if(mix_.voices, [&](Voice& v) {
        if (!pred(v)) return false;
        release(v);
        return true;
    });
}

void OpenAlAudio::apply(const Voice& v) {
    if (!v.source) return;
    const GroupState* g = mix_.group(v.group);
    alSourcef(v.source, AL_GAIN, static_cast<float>(std::max(0.0, v.gain.value * (g ? g->gain.value : 1.0))));
    alSourcef(v.source, AL_PITCH, static_cast<float>(std::max(kMinPitch, mix_.voice_pitch(v))));
}

SoundHandle OpenAlAudio::play(const SoundAsset& snd, bool loop, GroupId group) {
    if (snd.length > kStreamAbove && !snd.file.empty()) return play_streamed(snd, loop, group);
    const unsigned buf = buffer_for(snd);
    Voice& v = mix_.add(snd, loop, group);
    // NOTE: a sound that cannot be decoded, or finds no free source, still "plays" silently for its
    // length, so the game's logic (music changes, is-playing checks) runs the same.
    if (buf && (v.source = take_source())) {
        alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buf));
        alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_SEC_OFFSET, 0.0f);
        apply(v);
        alSourcePlay(v.source);
    }
    return v.handle;
}

SoundHandle OpenAlAudio::play_streamed(const SoundAsset& snd, bool loop, GroupId group) {
    Voice& v = mix_.add(snd, loop, group);
    if (asset_arrival::coming(snd.file)) {
        arriving_[v.handle] = snd.file;  // silent, keeping time, until the file has come (tick)
        return v.handle;
    }
    start_stream(v, snd.file);
    return v.handle;
}

void OpenAlAudio::start_stream(Voice& v, const std::string& file) {
    if (!(v.source = take_source())) return;
    auto stream = AlStream::open(file, v.source, v.loop);
    if (!stream) {
        say_broken(file);
        free_sources_.push_back(v.source);
        v.source = 0;
        return;
    }
    alSourcei(v.source, AL_LOOPING, AL_FALSE);  // the stream loops itself
    apply(v);
    if (v.pos > 0)
        stream->seek(v.pos);  // and plays from there
    else
        stream->start();
    streams_[v.handle] = std::move(stream);
}

void OpenAlAudio::start_arrived() {
    for (auto it = arriving_.begin(); it != arriving_.end();) {
        Voice* v = mix_.find(it->first);
        if (v && asset_arrival::coming(it->second)) {
            ++it;
            continue;
        }
        // NOTE: joined where it would be by now, as if it had played all along.
        if (v && !v->source && !lost_) start_stream(*v, it->second);
        it = arriving_.erase(it);
    }
}

void OpenAlAudio::stop(SoundHandle h) {
    remove_if([h](const Voice& v) { return v.handle == h; });
}

void OpenAlAudio::stop_sound(const SoundAsset& snd) {
    remove_if([&](const Voice& v) { return v.name == snd.name; });
}

void OpenAlAudio::stop_all() {
    remove_if([](const Voice&) { return true; });
}

void OpenAlAudio::set_pitch(SoundHandle h, double p) {
    if (const Voice* v = mix_.set_pitch(h, p)) apply(*v);
}

void OpenAlAudio::set_gain(SoundHandle h, double g, double ms) {
    if (const Voice* v = mix_.set_gain(h, g, ms)) apply(*v);
}

void OpenAlAudio::set_position(SoundHandle h, double seconds) {
    const Voice* v = mix_.set_position(h, seconds);
    if (!v) return;
    if (const auto it = streams_.find(h); it != streams_.end())
        it->second->seek(v->pos);
    else if (v->source)
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(v->pos));
}

double OpenAlAudio::position(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    if (!v) return 0;
    if (!v->source) return v->pos;
    if (const auto it = streams_.find(h); it != streams_.end()) return it->second->position();
    ALfloat sec = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &sec);
    return sec;
}

void OpenAlAudio::apply_group(GroupId g) {
    for (const Voice& v : mix_.voices)
        if (v.group == g) apply(v);
}

void OpenAlAudio::group_set_gain(GroupId g, double gain, double ms) {
    if (mix_.group_set_gain(g, gain, ms)) apply_group(g);
}

void OpenAlAudio::group_set_pitch(GroupId g, double p) {
    if (mix_.group_set_pitch(g, p)) apply_group(g);
}

void OpenAlAudio::group_stop(GroupId g) {
    if (g >= 0) remove_if([g](const Voice& v) { return v.group == g; });
}

void OpenAlAudio::group_free(GroupId g) {
    if (!mix_.group(g)) return;
    group_stop(g);
    mix_.group_free(g);
}

void OpenAlAudio::set_master_gain(double gain) {
    mix_.master = gain;
    alListenerf(AL_GAIN, static_cast<float>(std::max(0.0, gain) * kHeadroom));
}

bool OpenAlAudio::still_connected() {
    if (lost_) return false;
    ALCint connected = 1;
    if (alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    if (connected) return true;
    // NOTE: an unplugged device stops every source at once; the voices go on silently, keeping
    // their time, instead of ending (and being restarted by the game every frame).
    lost_ = true;
    for (Voice& v : mix_.voices) {
        if (v.source && !streams_.count(v.handle)) {
            ALfloat sec = 0;
            alGetSourcef(v.source, AL_SEC_OFFSET, &sec);
            v.pos = sec;
        } else if (v.source) {
            v.pos = streams_[v.handle]->position();
        }
        release(v);
    }
    return false;
}

void OpenAlAudio::tick(double seconds) {
    mix_.tick(seconds, false);
    still_connected();
    if (!arriving_.empty()) start_arrived();
    remove_if([&](Voice& v) {
        if (!v.source) return mix_.advance(v, seconds);  // a silent stand-in keeps time as the fake backend
        if (const auto it = streams_.find(v.handle); it != streams_.end()) {
            if (!it->second->update()) return true;
        } else {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED) return true;
        }
        apply(v);
        return false;
    });
}

std::unique_ptr<Audio> make_audio(bool want_sound, const std::string& device, std::string* note) {
    if (want_sound) {
        std::string why;
        if (auto a = OpenAlAudio::open(device, &why)) {
            if (note) *note = "sound: OpenAL on " + a->device_name();
            return a;
        }
        if (note) *note = "sound: off (" + why + ")";
    } else if (note) {
        *note = "sound: off (headless)";
    }
    return std::make_unique<FakeAudio>();
}
