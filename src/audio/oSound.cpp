// oSound: the director's update in its required order, the calm track, the pair change, the slot
// takeovers of the effects.
#include "audio/oSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/music_tables.h"
#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oCamera.h"
#include "frenzy/oZOQ.h"

namespace {

// The pitch of frenzy music: up to 1.2 at mult 100, falling with the timer's last 80 steps.
double frenzy_pitch(double mult, double timer) {
    // The sine climbs quickly at low multipliers and flattens towards 100. At mult 50 and timer 40
    // it gives 1 + 0.2 * 0.707, about 1.141, halved by the timer to about 0.571.
    return (1 + 0.2 * std::sin(std::min(100.0, mult) / 100 * std::numbers::pi / 2)) * std::min(1.0, timer / 80);
}

}  // namespace

void oSound::create(Game& g) {
    Audio& audio = g.pf.audio;
    normal = audio.group_create();
    destr = audio.group_create();
    screm = audio.group_create();
    audio.group_set_gain(normal, 0);
    audio.group_set_gain(destr, 0);
    audio.group_set_gain(screm, 1);
    // The groups must exist by now, because skin_audio plays into `normal`.
    skin_audio(g, g.skin);
    xfiles = 1;
    pitch = 1;
}

void oSound::destroy(Game& g) {
    Audio& audio = g.pf.audio;
    // The scream is started without one of the three groups, so it is stopped through its own
    // handle.
    stop_if_playing(audio, scream);
    for (GroupId id : {normal, destr, screm}) audio.group_free(id);
}

void oSound::skin_audio(Game& g, int skin) {
    music_snd = &g.assets.sound(music::calm_track(skin));
    music = g.pf.audio.play(*music_snd, true, normal);
}

void oSound::take_slots(Game& g, const SoundAsset& snd) {
    stop_slots(g);
    // The track does not loop, so once it ends in frenzy, frenzy_music finds the slot silent and
    // picks a new pair. nochange is left as it was, so a change already due can replace the track
    // sooner.
    music_snd = dusic_snd = &snd;
    music = g.pf.audio.play(snd, false, normal);
    dusic = g.pf.audio.play(snd, false, destr);
}

void oSound::stop_slots(Game& g) {
    stop_if_playing(g.pf.audio, music);
    stop_if_playing(g.pf.audio, dusic);
}

void oSound::next_pair(Game& g) {
    stop_slots(g);
    const auto& [a, b] = music::kPairs[static_cast<std::size_t>(g.rng.irandom(music::kPairs.size() - 1))];
    music_snd = &g.assets.sound(a);
    dusic_snd = &g.assets.sound(b);
    music = g.pf.audio.play(*music_snd, true, normal);
    dusic = g.pf.audio.play(*dusic_snd, true, destr);
    // Counted in frame steps, 60 to the second: a draw of 10 gives 30 * 60 = 1800.
    nochange = (20 + g.rng.random(20)) * 60;
}

void oSound::frenzy_music(Game& g, double madness) {
    Audio& audio = g.pf.audio;
    Scene& sc = g.room();
    if (g.rng.chance(800 / madness))
        audio.play(g.assets.sound(music::kFirstShout + static_cast<int>(g.rng.irandom(music::kShouts - 1))), false,
                   screm);
    const bool confirmed = sc.count_kind(Kind::oConfirmed) > 0;
    // Coming from calm, `dusic` is not playing, so this also starts the first pair of a frenzy.
    // While an oConfirmed exists, the slots are left alone even if silent.
    if ((!audio.is_playing(music) || !audio.is_playing(dusic) || nochange < 0) && !confirmed) next_pair(g);
    // NOTE: the scream chance is per frame, not scaled by the frame step.
    if (g.rng.chance(300) && !audio.is_playing(scream) && sc.count_kind(Kind::oAnon) == 0 && !confirmed)
        scream = audio.play(g.assets.sound(music::kFirstScream + static_cast<int>(g.rng.irandom(music::kScreams - 1))),
                            false);
    // Tells the first calm update after the frenzy to stop these tracks and bring the skin's track
    // back.
    xfiles = 0;
}

void oSound::update(Game& g) {
    Audio& audio = g.pf.audio;
    Scene& sc = g.room();
    const oZOQ& z = sc.one<oZOQ>();
    const double madness = sc.one<oCamera>().madness;
    const bool frenzy = z.ZOQ == 1;
    if (frenzy) {
        frenzy_music(g, madness);
    } else if (xfiles == 0 || !audio.is_playing(music)) {
        stop_slots(g);
        stop_if_playing(audio, scream);
        dusic_snd = nullptr;
        skin_audio(g, g.skin);
        xfiles = 1;
    }
    if (frenzy) {
        pitch = frenzy_pitch(z.mult, z.timer);
    } else {
        // Closes a fifth of the gap per frame step, so 0.5 goes to 0.6 and then 0.68. The snap
        // ends an approach that would otherwise only creep towards 1.
        pitch += (1 - pitch) / 5 * g.t;
        if (pitch > 0.99) pitch = 1;
    }
    audio.group_set_gain(screm, frenzy ? 1 : 0);
    for (SoundHandle h : {music, dusic, scream})
        if (h) audio.set_pitch(h, pitch);
    // The shouts' handles are not kept, so their pitch can only be set through their group.
    audio.group_set_pitch(screm, pitch);
    // Madness 1 silences the destroyed layer, 2.5 gives it half gain and 4 full gain.
    audio.group_set_gain(destr, (madness - 1) / 3);
    nochange -= g.t;
}
