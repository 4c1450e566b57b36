// The purchase cues, custom_snd and custom_haptic: each makes its entity or plays at once.
#include "audio/cues.h"

#include "audio/oHaptic.h"
#include "audio/oSnd.h"
#include "core/game.h"
#include "economy/meme_table.h"

// Starts sounds and haptics, either directly or through an entity that counts down in the room. A
// meme cue with a cut above 0 goes through custom_snd, while one without plays whole at a random
// pitch.
void play_shop_sound(Game& g, int i) {
    Audio& audio = g.pf.audio;
    if (i >= 0 && i < kMemes) {
        const PurchaseCue& cue = kMemeRows[static_cast<std::size_t>(i)].cue;
        const SoundAsset& snd = g.assets.sound(cue.sound);
        if (cue.cut > 0) {
            custom_snd(g, snd, cue.cut);
        } else {
            const SoundHandle h = audio.play(snd, false);
            audio.set_pitch(h, g.rng.random_range(0.9, 1.1));
        }
    }
    audio.play(g.assets.sound("sndCash"), false);
}

oSnd& custom_snd(Game& g, const SoundAsset& snd, double seconds) {
    oSnd& e = g.room().make<oSnd>(0, 0);
    e.snd = g.pf.audio.play(snd, false);
    e.t = seconds;
    // For 5 seconds the threshold is 1.5, so fading starts once less than 1.5 seconds remain; for
    // 3 seconds it is 0.
    e.g = seconds > 3.5 ? 1.5 : 0;
    return e;
}

oHaptic& custom_haptic(Game& g, int effect, double delay) {
    oHaptic& e = g.room().make<oHaptic>(0, 0);
    e.effect = effect;
    e.d = delay;
    return e;
}

void play_haptic(Game& g, int effect) {
    if (g.haptic == 1) g.pf.services.haptics.play(effect);
}
