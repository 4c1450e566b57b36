// FakeAudio: an audio backend without sound for tests and headless runs. It keeps the state a real
// mixer would have: each instance plays for its sound's length (scaled by its pitch and its group's)
// as tick() passes time, loops wrap, gains fade linearly, and every play is logged.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/mix_state.h"

class FakeAudio : public Audio {
  public:
    struct PlayRecord {
        std::string_view name;  // the sound asset's own: the asset outlives the log
        bool loop = false;
        GroupId group = -1;
        SoundHandle handle = 0;
    };

    bool has_device() const override { return false; }
    SoundHandle play(const SoundAsset& snd, bool loop, GroupId group = -1) override;
    void stop(SoundHandle h) override { mix_.stop(h); }
    void stop_sound(const SoundAsset& snd) override { mix_.stop_named(snd.name); }
    void stop_all() override { mix_.stop_all(); }
    bool is_playing(SoundHandle h) const override { return mix_.find(h) != nullptr; }
    bool is_playing(const SoundAsset& snd) const override { return mix_.any_named(snd.name); }
    void set_pitch(SoundHandle h, double pitch) override { mix_.set_pitch(h, pitch); }
    double pitch(SoundHandle h) const override { return mix_.pitch(h); }
    void set_gain(SoundHandle h, double gain, double ms = 0) override { mix_.set_gain(h, gain, ms); }
    double gain(SoundHandle h) const override { return mix_.gain(h); }
    void set_position(SoundHandle h, double seconds) override { mix_.set_position(h, seconds); }
    double position(SoundHandle h) const override { return mix_.position(h); }
    double length(const SoundAsset& snd) const override { return snd.length; }

    GroupId group_create() override { return mix_.group_create(); }
    void group_set_gain(GroupId g, double gain, double ms = 0) override { mix_.group_set_gain(g, gain, ms); }
    double group_gain(GroupId g) const override { return mix_.group_gain(g); }
    void group_set_pitch(GroupId g, double pitch) override { mix_.group_set_pitch(g, pitch); }
    void group_stop(GroupId g) override { mix_.group_stop(g); }
    void group_free(GroupId g) override { mix_.group_free(g); }

    void set_master_gain(double gain) override { mix_.master = gain; }
    double master_gain() const override { return mix_.master; }

    void tick(double seconds) override { mix_.tick(seconds); }
    int playing_count() const override { return static_cast<int>(mix_.voices.size()); }
    void playing_names(std::vector<std::string>& out) const override { mix_.names(out); }

    // What the listener would hear: the instance's gain times its group's gain times the master.
    double effective_gain(SoundHandle h) const { return mix_.effective_gain(h); }
    // The rate it plays at: its pitch times its group's pitch.
    double effective_pitch(SoundHandle h) const { return mix_.effective_pitch(h); }
    GroupId group_of(SoundHandle h) const;
    bool looping(SoundHandle h) const;

    // Every play() so far, in order (also those of sounds that have finished).
    const std::vector<PlayRecord>& plays() const { return plays_; }
    int play_count(const std::string& name) const;
    void clear_log() { plays_.clear(); }

  protected:
    MixState mix_;

  private:
    std::vector<PlayRecord> plays_;
};
