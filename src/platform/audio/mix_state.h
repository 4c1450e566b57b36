// MixState: the bookkeeping every audio backend shares: playing instances with their pitch, gain
// fades and track position, sound groups whose gain and pitch multiply in, and the master gain.
// The fake and silent backends run on it alone; the OpenAL backend mirrors it onto sources.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"

// A value that moves linearly to a target over a set time.
struct Fade {
    double value = 1, target = 1;
    double rate = 0;  // units per second while moving
    void set(double to, double ms);
    void step(double seconds);
};

struct Voice {
    SoundHandle handle = 0;
    std::string_view name;  // the sound asset's own name: the asset outlives its voices
    double length = 0;      // seconds
    bool loop = false;
    GroupId group = -1;
    double pitch = 1;
    Fade gain;
    double pos = 0;            // seconds into the track
    std::uint32_t source = 0;  // backend's own id (an OpenAL source), 0 for none
};

struct GroupState {
    bool live = false;
    Fade gain;
    double pitch = 1;
};

struct MixState {
    // A long worst frenzy plays more than 32 voices at once (bench/frame): the list would double to
    // 64 in some frame of it, so it starts there.
    static constexpr std::size_t kVoicesReserved = 64;
    MixState() { voices.reserve(kVoicesReserved); }

    std::vector<Voice> voices;  // playing now, oldest first
    std::vector<GroupState> groups;
    double master = 1;
    SoundHandle next_handle = 1;

    Voice& add(const SoundAsset& snd, bool loop, GroupId group);
    Voice* find(SoundHandle h);
    const Voice* find(SoundHandle h) const;
    bool any_named(const std::string& name) const;
    GroupState* group(GroupId g);
    const GroupState* group(GroupId g) const;
    GroupId group_create();

    double effective_gain(SoundHandle h) const;   // voice x group x master
    double effective_pitch(SoundHandle h) const;  // voice x group
    double voice_gain(const Voice& v) const;
    double voice_pitch(const Voice& v) const;

    // The settings every backend keeps alike. Each setter returns what it changed (null, or false,
    // for an unknown handle or group) so that a backend can push it to its own source.
    Voice* set_pitch(SoundHandle h, double pitch);  // not below 0
    Voice* set_gain(SoundHandle h, double gain, double ms);
    Voice* set_position(SoundHandle h, double seconds);  // within the track
    bool group_set_gain(GroupId g, double gain, double ms);
    bool group_set_pitch(GroupId g, double pitch);    // not below 0
    double pitch(SoundHandle h) const;                // 1 for an unknown handle
    double gain(SoundHandle h) const;                 // 0 for an unknown handle
    double position(SoundHandle h) const;             // 0 for an unknown handle
    double group_gain(GroupId g) const;               // 0 for an unknown group
    void names(std::vector<std::string>& out) const;  // of the voices playing, oldest first
    // Plays `v` on by `seconds` at its pitch; true once a track that does not loop has ended.
    bool advance(Voice& v, double seconds) const;

    void stop(SoundHandle h);
    void stop_named(const std::string& name);
    void stop_all() { voices.clear(); }
    void group_stop(GroupId g);
    void group_free(GroupId g);

    // Moves every fade on; with `play_on`, also plays the tracks on and drops finished ones.
    void tick(double seconds, bool play_on = true);
};
