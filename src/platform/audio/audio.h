// Audio: sounds played once or looping, alone or in a group, with pitch, gain fades, position and a
// master gain. Backends: openal/ (OpenAL Soft; falls back to silence without a device) and fake/
// (keeps playing state from each sound's length and the time that passes, for tests).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/manifest.h"

using SoundHandle = std::uint32_t;  // one playing instance; 0 is none
using GroupId = int;                // a sound group; -1 is none

class Audio {
  public:
    virtual ~Audio() = default;

    // True when real sound comes out (false for the silent fallback and the fake backend).
    virtual bool has_device() const = 0;

    // Starts `snd` once or looping, alone or in a group; returns its handle (0 if it cannot play).
    virtual SoundHandle play(const SoundAsset& snd, bool loop, GroupId group = -1) = 0;
    virtual void stop(SoundHandle h) = 0;
    virtual void stop_sound(const SoundAsset& snd) = 0;  // every instance of it
    virtual void stop_all() = 0;
    virtual bool is_playing(SoundHandle h) const = 0;
    virtual bool is_playing(const SoundAsset& snd) const = 0;  // any instance
    virtual void set_pitch(SoundHandle h, double pitch) = 0;
    virtual double pitch(SoundHandle h) const = 0;
    // Gain goes to `gain` over `ms` milliseconds (0: at once).
    virtual void set_gain(SoundHandle h, double gain, double ms = 0) = 0;
    virtual double gain(SoundHandle h) const = 0;
    virtual void set_position(SoundHandle h, double seconds) = 0;
    virtual double position(SoundHandle h) const = 0;  // seconds into the track
    virtual double length(const SoundAsset& snd) const = 0;

    // Groups: the group's gain and pitch multiply into every sound playing in it.
    virtual GroupId group_create() = 0;
    virtual void group_set_gain(GroupId g, double gain, double ms = 0) = 0;
    virtual double group_gain(GroupId g) const = 0;
    virtual void group_set_pitch(GroupId g, double pitch) = 0;
    virtual void group_stop(GroupId g) = 0;
    virtual void group_free(GroupId g) = 0;  // stops its sounds

    virtual void set_master_gain(double gain) = 0;
    virtual double master_gain() const = 0;

    // Advances fades and finished sounds by `seconds` of real time; called once per frame.
    virtual void tick(double seconds) = 0;
    // How many instances are playing now (for the state dump).
    virtual int playing_count() const = 0;
    // Names of the sounds playing now, one entry per instance (replaces the contents of out).
    virtual void playing_names(std::vector<std::string>& out) const = 0;
};
