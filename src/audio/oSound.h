// oSound: the music director of the game scene. Calm: the skin's track, looping. Frenzy: a random
// pair of a normal and a destroyed track on two groups, changed every 20 to 40 seconds or when
// either stops; the destroyed layer fades in with madness; shouts and screams on top; the pitch
// rises with the multiplier and winds down with the frenzy timer. Effects may take the two slots.
#pragma once
#include "core/entity.h"
#include "platform/audio/audio.h"

struct oSound final : EntityOf<Kind::oSound> {
    GroupId normal = -1;  // the calm track, a pair's normal track, or an effect's track
    GroupId destr = -1;   // a pair's destroyed track, or the effect track's second copy
    GroupId screm = -1;   // the frenzy shouts
    SoundHandle music = 0, dusic = 0, scream = 0;
    double nochange = 0;  // frame steps until the pair changes; keeps falling below 0
    int xfiles = 1;       // 1 while the calm track is in charge
    double pitch = 1;
    // What the slots were last given (for the state dump): sound names.
    const SoundAsset* music_snd = nullptr;
    const SoundAsset* dusic_snd = nullptr;

    void create(Game& g) override;
    void update(Game& g) override;
    void destroy(Game& g) override;

    // Starts the calm track of `skin` in the normal group, looping, as `music`.
    void skin_audio(Game& g, int skin);
    // An effect takes both slots: `snd` once, not looping, in the normal and destroyed groups.
    void take_slots(Game& g, const SoundAsset& snd);
    // Stops both music slots.
    void stop_slots(Game& g);

  private:
    void frenzy_music(Game& g, double madness);
    void next_pair(Game& g);
};
