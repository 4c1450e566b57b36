// FakeAudio: MixState with a log of plays; nothing is heard.
#include "platform/audio/fake/fake_audio.h"

#include <algorithm>
#include <cmath>

SoundHandle FakeAudio::play(const SoundAsset& snd, bool loop, GroupId group) {
    Voice& v = mix_.add(snd, loop, group);
    plays_.push_back({snd.name, loop, v.group, v.handle});
    return v.handle;
}

void FakeAudio::set_pitch(SoundHandle h, double p) {
    if (Voice* v = mix_.find(h)) v->pitch = std::max(0.0, p);
}

double FakeAudio::pitch(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    return v ? v->pitch : 1;
}

void FakeAudio::set_gain(SoundHandle h, double g, double ms) {
    if (Voice* v = mix_.find(h)) v->gain.set(g, ms);
}

double FakeAudio::gain(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    return v ? v->gain.value : 0;
}

void FakeAudio::set_position(SoundHandle h, double seconds) {
    Voice* v = mix_.find(h);
    if (!v) return;
    v->pos = std::clamp(seconds, 0.0, v->length);
}

double FakeAudio::position(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    return v ? v->pos : 0;
}

void FakeAudio::group_set_gain(GroupId g, double gain, double ms) {
    if (GroupState* gs = mix_.group(g)) gs->gain.set(gain, ms);
}

double FakeAudio::group_gain(GroupId g) const {
    const GroupState* gs = mix_.group(g);
    return gs ? gs->gain.value : 0;
}

void FakeAudio::group_set_pitch(GroupId g, double p) {
    if (GroupState* gs = mix_.group(g)) gs->pitch = std::max(0.0, p);
}

void FakeAudio::playing_names(std::vector<std::string>& out) const {
    out.clear();
    for (const Voice& v : mix_.voices) out.push_back(v.name);
}

GroupId FakeAudio::group_of(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    return v ? v->group : -1;
}

bool FakeAudio::looping(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    return v && v->loop;
}

int FakeAudio::play_count(const std::string& name) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const PlayRecord& p) { return p.name == name; }));
}
