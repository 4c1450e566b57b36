// FakeAudio: MixState with a log of plays; nothing is heard.
#include "platform/audio/fake/fake_audio.h"

#include <algorithm>
#include <cmath>

// Plays go into the shared mix and into a log that outlasts them; the record takes the voice's
// group, which is -1 when the group asked for is not live.
SoundHandle FakeAudio::play(const SoundAsset& snd, bool loop, GroupId group) {
    Voice& v = mix_.add(snd, loop, group);
    plays_.push_back({snd.name, loop, v.group, v.handle});
    return v.handle;
}

// Also -1 once the sound has ended.
GroupId FakeAudio::group_of(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    return v ? v->group : -1;
}

bool FakeAudio::looping(SoundHandle h) const {
    const Voice* v = mix_.find(h);
    return v && v->loop;
}

int FakeAudio::play_count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.name == name; }));
}
