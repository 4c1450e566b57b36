// Fire-and-forget cues: each meme's purchase sound, timed one-shot sounds and delayed haptics.
// The purchase cues are data in the meme table (economy/meme_table.h); the haptic effect numbers
// the game plays are named here so that every caller uses the same numbers. Callers of haptics
// check g.haptic == 1 themselves.
#pragma once

struct Game;
struct SoundAsset;
struct oSnd;
struct oHaptic;

// The haptic effects of the game, by the moment that plays them.
namespace haptic_fx {
inline constexpr int rifle_shot = 86;    // IT'S TRIPPLE rifle shot, through custom_haptic(.., 0.5)
inline constexpr int guns_start = 115;   // a GUNSGUNSGUNS sequence starts
inline constexpr int rito = 30;          // a RITO effect starts
inline constexpr int fountain_pew = 32;  // a FOUNTAIN PEW effect starts
inline constexpr int blaze = 28;         // a 420 BLAZE IT effect starts
inline constexpr int beardie_pop = 94;   // a Beardie is popped
inline constexpr int confirm_mark = 93;  // each CONFIRM RIZADOZEZA mark
}  // namespace haptic_fx

// Plays meme i's purchase cue, then sndCash; an index outside the meme table plays only sndCash.
void play_shop_sound(Game& g, int i);
// Plays `snd` once and cuts it after `seconds`; above 3.5 s it fades over the last 1.5 s.
oSnd& custom_snd(Game& g, const SoundAsset& snd, double seconds);
// Plays haptic effect `effect` once `delay` frame steps have run out (the caller checks haptic).
oHaptic& custom_haptic(Game& g, int effect, double delay);
// Plays haptic effect `effect` now, only while the game-wide `haptic` setting is 1.
void play_haptic(Game& g, int effect);
