// MixState: the bookkeeping every audio backend shares: playing instances with their pitch, gain
// fades and track position, sound groups whose gain and pitch multiply in, and the master gain.
// The fake and silent backends run on it alone; the OpenAL backend mirrors it onto sources.
#pragma once
#include <cstdint>
#include <string>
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
    std::string name;
    double length = 0;  // seconds
    bool loop = false;
    GroupId group = -1;
    double pitch = 1;
    Fade gain;
    double pos = 0;     // seconds into the track
    std::uint32_t source = 0;  // backend's own id (an OpenAL source), 0 for none
};

struct GroupState {
    bool live = false;
    Fade gain;
    double pitch = 1;
};

struct MixState {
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

    void stop(SoundHandle h);
    void stop_named(const std::string& name);
    void stop_all() { voices.clear(); }
    void group_stop(GroupId g);
    void group_free(GroupId g);

    // Moves every fade on; with `advance`, also plays the tracks on and drops finished ones.
    void tick(double seconds, bool advance = true);
};
