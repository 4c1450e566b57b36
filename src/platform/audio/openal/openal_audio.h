// OpenAlAudio: real sound through OpenAL Soft. Each playing instance takes a source from a pool;
// short OGG files are decoded with stb_vorbis on first use and kept as buffers, long ones (music)
// are streamed (openal_stream.h). Groups and fades are
// MixState's, pushed to the sources every tick; the master gain is the listener's gain.
// make_audio() chooses this backend, or silence when no device opens (the game runs on).
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mix_state.h"
#include "platform/audio/openal/openal_stream.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

class OpenAlAudio final : public Audio {
  public:
    // Opens `device` (empty: the default one); nullptr and *error when no device or context opens.
    static std::unique_ptr<OpenAlAudio> open(const std::string& device, std::string* error = nullptr);
    // The same mixer rendering into memory instead of a sound card (stereo float at `rate`), for
    // measuring what the player would hear; nullptr and *error without OpenAL Soft's loopback.
    static std::unique_ptr<OpenAlAudio> open_offline(int rate, std::string* error = nullptr);
    // Mixes the next `frames` stereo frames into `stereo` (interleaved); false unless offline.
    bool render(float* stereo, int frames);
    // The mix's headroom: every sound is baked to peak near full scale, so the sum of a frenzy's
    // stack (music, its destroyed twin, screams, shouts) is turned down by this before the limiter.
    static constexpr double kHeadroom = 0.6;
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool has_device() const override { return !lost_; }
    SoundHandle play(const SoundAsset& snd, bool loop, GroupId group = -1) override;
    void stop(SoundHandle h) override;
    void stop_sound(const SoundAsset& snd) override;
    void stop_all() override;
    bool is_playing(SoundHandle h) const override { return mix_.find(h) != nullptr; }
    bool is_playing(const SoundAsset& snd) const override { return mix_.any_named(snd.name); }
    void set_pitch(SoundHandle h, double pitch) override;
    double pitch(SoundHandle h) const override { return mix_.pitch(h); }
    void set_gain(SoundHandle h, double gain, double ms = 0) override;
    double gain(SoundHandle h) const override { return mix_.gain(h); }
    void set_position(SoundHandle h, double seconds) override;
    double position(SoundHandle h) const override;
    double length(const SoundAsset& snd) const override { return snd.length; }

    GroupId group_create() override { return mix_.group_create(); }
    void group_set_gain(GroupId g, double gain, double ms = 0) override;
    double group_gain(GroupId g) const override { return mix_.group_gain(g); }
    void group_set_pitch(GroupId g, double pitch) override;
    void group_stop(GroupId g) override;
    void group_free(GroupId g) override;

    void set_master_gain(double gain) override;
    double master_gain() const override { return mix_.master; }

    void tick(double seconds) override;
    int playing_count() const override { return static_cast<int>(mix_.voices.size()); }
    void playing_names(std::vector<std::string>& out) const override { mix_.names(out); }

    const std::string& device_name() const { return device_name_; }
    // The instance sounds through an OpenAL source (false for a silent stand-in).
    bool audible(SoundHandle h) const {
        const Voice* v = mix_.find(h);
        return v && v->source != 0;
    }
    bool streamed(SoundHandle h) const { return streams_.count(h) != 0; }
    // Sounds longer than this are streamed rather than decoded whole.
    static constexpr double kStreamAbove = 5.0;

  private:
    OpenAlAudio() = default;
    static std::unique_ptr<OpenAlAudio> adopt(ALCdevice_struct* dev, std::vector<int> attrs, std::string* error);
    SoundHandle play_streamed(const SoundAsset& snd, bool loop, GroupId group);
    void start_stream(Voice& v, const std::string& file);  // v stays silent when it cannot
    void start_arrived();                                  // the streamed voices whose file has come since they began
    // One line on stderr the first time a sound file is found missing or broken.
    void say_broken(const std::string& file);
    std::set<std::string> said_broken_;
    unsigned buffer_for(const SoundAsset& snd);  // 0 when the file cannot be decoded
    unsigned take_source();                      // 0 when the pool is exhausted
    void release(Voice& v);
    template <class Pred>
    void remove_if(Pred pred);
    void apply(const Voice& v);   // gain and pitch onto the voice's source
    void apply_group(GroupId g);  // onto every source of the group
    bool still_connected();       // false (and every voice made silent) once the device is gone

    ALCdevice_struct* device_ = nullptr;  // ALCdevice
    ALCcontext_struct* context_ = nullptr;
    std::string device_name_;
    void* render_ = nullptr;  // alcRenderSamplesSOFT of an offline mixer
    MixState mix_;
    std::map<std::string, unsigned> buffers_;  // by file; 0 = could not decode (not retried)
    std::map<SoundHandle, std::unique_ptr<AlStream>> streams_;
    std::map<SoundHandle, std::string> arriving_;  // streamed voices begun before their file came
    std::vector<unsigned> free_sources_;
    int sources_made_ = 0;
    bool lost_ = false;
};

// Real sound when a device opens (`device`: empty for the default), otherwise a backend that keeps
// the playing state without sound; `note` says which, and why.
std::unique_ptr<Audio> make_audio(bool want_sound, const std::string& device = {}, std::string* note = nullptr);
