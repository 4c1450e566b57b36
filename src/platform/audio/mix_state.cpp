// MixState: fades, groups and track time shared by the audio backends.
#include "platform/audio/mix_state.h"

#include <algorithm>
#include <cmath>

// Keeps the playing voices in one list, found by handle in a linear search, and the groups in
// slots whose index is their id. The setters change a voice or a group in place, and tick() then
// moves the fades before it plays the tracks on. Gains and pitches are multiplied together only
// when asked for, so a change to a group reaches its voices at once. Adding or removing voices may
// move the others, so a Voice pointer or reference must not be kept across either.
void Fade::set(double to, double ms) {
    target = to;
    if (!(ms > 0)) {
        value = to;
        rate = 0;
        return;
    }
    // From 1 to 0.25 over 500 ms is 0.75 / 0.5 = 1.5 units a second, whichever way the value
    // moves.
    rate = std::abs(to - value) / (ms / 1000.0);
}

void Fade::step(double seconds) {
    if (value == target) return;
    const double d = rate * seconds;
    // The last step lands exactly on the target instead of passing it; a step of no size jumps
    // there too, as it would otherwise never arrive.
    if (!(d > 0) || std::abs(target - value) <= d)
        value = target;
    else
        value += target > value ? d : -d;
}

Voice& MixState::add(const SoundAsset& snd, bool loop, GroupId g) {
    Voice v;
    v.handle = next_handle++;
    // 0 means no sound, so the counter skips it when it wraps.
    if (next_handle == 0) next_handle = 1;
    v.name = snd.name;
    v.length = snd.length;
    v.loop = loop;
    // The id of a freed group is dropped here; kept, it would put the voice into whichever group
    // reuses the slot.
    v.group = group(g) ? g : -1;
    voices.push_back(std::move(v));
    return voices.back();
}

Voice* MixState::find(SoundHandle h) {
    for (auto& v : voices)
        if (v.handle == h) return &v;
    return nullptr;
}

const Voice* MixState::find(SoundHandle h) const {
    return const_cast<MixState*>(this)->find(h);
}

bool MixState::any_named(const std::string& name) const {
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.name == name; });
}

GroupState* MixState::group(GroupId g) {
    if (g < 0 || g >= static_cast<GroupId>(groups.size()) || !groups[g].live) return nullptr;
    return &groups[g];
}

const GroupState* MixState::group(GroupId g) const {
    return const_cast<MixState*>(this)->group(g);
}

GroupId MixState::group_create() {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (!groups[i].live) {
            // A freed slot is reused with fresh gain and pitch, so an old id then names the new
            // group.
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

Voice* MixState::set_pitch(SoundHandle h, double p) {
    Voice* v = find(h);
    if (v) v->pitch = std::max(0.0, p);
    return v;
}

Voice* MixState::set_gain(SoundHandle h, double g, double ms) {
    Voice* v = find(h);
    if (v) v->gain.set(g, ms);
    return v;
}

Voice* MixState::set_position(SoundHandle h, double seconds) {
    Voice* v = find(h);
    if (v) v->pos = std::clamp(seconds, 0.0, v->length);
    return v;
}

bool MixState::group_set_gain(GroupId g, double gain, double ms) {
    GroupState* gs = group(g);
    if (gs) gs->gain.set(gain, ms);
    return gs != nullptr;
}

bool MixState::group_set_pitch(GroupId g, double p) {
    GroupState* gs = group(g);
    if (gs) gs->pitch = std::max(0.0, p);
    return gs != nullptr;
}

double MixState::pitch(SoundHandle h) const {
    const Voice* v = find(h);
    return v ? v->pitch : 1;
}

double MixState::gain(SoundHandle h) const {
    const Voice* v = find(h);
    return v ? v->gain.value : 0;
}

double MixState::position(SoundHandle h) const {
    const Voice* v = find(h);
    return v ? v->pos : 0;
}

double MixState::group_gain(GroupId g) const {
    const GroupState* gs = group(g);
    return gs ? gs->gain.value : 0;
}

void MixState::names(std::vector<std::string>& out) const {
    out.clear();
    for (const Voice& v : voices) out.emplace_back(v.name);
}

bool MixState::advance(Voice& v, double seconds) const {
    // Half a second at pitch 2 in a group of pitch 1.5 moves the track on by 1.5 seconds; negative
    // time counts as none.
    v.pos += std::max(0.0, seconds) * voice_pitch(v);
    if (v.pos < v.length) return false;
    if (!v.loop) return true;
    // The overshoot carries into the next round: 2.3 in a 2 second loop becomes 0.3. A loop of no
    // length is left alone, as fmod by 0 gives NaN.
    if (v.length > 0) v.pos = std::fmod(v.pos, v.length);
    return false;
}

void MixState::stop(SoundHandle h) {
    std::erase_if(voices, [h](const Voice& v) { return v.handle == h; });
}

void MixState::stop_named(const std::string& name) {
    std::erase_if(voices, [&](const Voice& v) { return v.name == name; });
}

void MixState::group_stop(GroupId g) {
    // -1 marks the voices in no group, and would stop all of those.
    if (g < 0) return;
    std::erase_if(voices, [g](const Voice& v) { return v.group == g; });
}

void MixState::group_free(GroupId g) {
    if (!group(g)) return;
    // No voice may keep this id, or it would follow the next group made in the slot.
    group_stop(g);
    groups[g].live = false;
}

void MixState::tick(double seconds, bool play_on) {
    if (!(seconds > 0)) return;
    for (auto& g : groups)
        if (g.live) g.gain.step(seconds);
    for (auto& v : voices) v.gain.step(seconds);
    // A caller that passes false calls advance() itself for the voices it wants moved; doing both
    // would count their time twice.
    if (play_on) std::erase_if(voices, [&](Voice& v) { return this->advance(v, seconds); });
}
