// MixState: fades, groups and track time shared by the audio backends.
#include "platform/audio/mix_state.h"

#include <algorithm>
#include <cmath>

void Fade::set(double to, double ms) {
    target = to;
    if (!(ms > 0)) {
        value = to;
        rate = 0;
        return;
    }
    rate = std::abs(to - value) / (ms / 1000.0);
}

void Fade::step(double seconds) {
    if (value == target) return;
    const double d = rate * seconds;
    if (!(d > 0) || std::abs(target - value) <= d)
        value = target;
    else
        value += target > value ? d : -d;
}

Voice& MixState::add(const SoundAsset& snd, bool loop, GroupId g) {
    Voice v;
    v.handle = next_handle++;
    if (next_handle == 0) next_handle = 1;
    v.name = snd.name;
    v.length = snd.length;
    v.loop = loop;
    v.group = group(g) ? g : -1;
    voices.push_back(std::move(v));
    return voices.back();
}

Voice* MixState::find(SoundHandle h) {
    for (auto& v : voices)
        if (v.handle == h) return &v;
    return nullptr;
}

const Voice* MixState::find(SoundHandle h) const { return const_cast<MixState*>(this)->find(h); }

bool MixState::any_named(const std::string& name) const {
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.name == name; });
}

GroupState* MixState::group(GroupId g) {
    if (g < 0 || g >= static_cast<GroupId>(groups.size()) || !groups[g].live) return nullptr;
    return &groups[g];
}

const GroupState* MixState::group(GroupId g) const { return const_cast<MixState*>(this)->group(g); }

GroupId MixState::group_create() {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (!groups[i].live) {
            groups[i] = GroupState{true, {}, 1};
            return static_cast<GroupId>(i);
        }
    groups.push_back(GroupState{true, {}, 1});
    return static_cast<GroupId>(groups.size() - 1);
}

double MixState::voice_gain(const Voice& v) const {
    const GroupState* g = group(v.group);
    return v.gain.value * (g ? g->gain.value : 1.0) * master;
}

double MixState::voice_pitch(const Voice& v) const {
    const GroupState* g = group(v.group);
    return v.pitch * (g ? g->pitch : 1.0);
}

double MixState::effective_gain(SoundHandle h) const {
    const Voice* v = find(h);
    return v ? voice_gain(*v) : 0;
}

double MixState::effective_pitch(SoundHandle h) const {
    const Voice* v = find(h);
    return v ? voice_pitch(*v) : 0;
}

void MixState::stop(SoundHandle h) {
    std::erase_if(voices, [h](const Voice& v) { return v.handle == h; });
}

void MixState::stop_named(const std::string& name) {
    std::erase_if(voices, [&](const Voice& v) { return v.name == name; });
}

void MixState::group_stop(GroupId g) {
    if (g < 0) return;
    std::erase_if(voices, [g](const Voice& v) { return v.group == g; });
}

void MixState::group_free(GroupId g) {
    if (!group(g)) return;
    group_stop(g);
    groups[g].live = false;
}

void MixState::tick(double seconds, bool advance) {
    if (!(seconds > 0)) return;
    for (auto& g : groups)
        if (g.live) g.gain.step(seconds);
    for (auto& v : voices) {
        v.gain.step(seconds);
        if (advance) v.pos += seconds * voice_pitch(v);
    }
    if (!advance) return;
    std::erase_if(voices, [](Voice& v) {
        if (v.pos < v.length) return false;
        if (!v.loop) return true;
        if (v.length > 0) v.pos = std::fmod(v.pos, v.length);
        return false;
    });
}
