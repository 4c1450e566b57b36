// Fire-and-forget cues: each meme's purchase sound, timed one-shot sounds and delayed haptics.
// The purchase table is data (kShopCues); the haptic effect numbers the game plays are named here
// so that every caller uses the same numbers. Callers of haptics check g.haptic == 1 themselves.
#pragma once
#include <array>

struct Game;
struct SoundAsset;
struct oSnd;
struct oHaptic;

// One meme's purchase cue: a plain one plays once at a random pitch in 0.9..1.1; a timed one
// (cut > 0) plays at normal pitch through custom_snd and is cut after `cut` seconds.
struct ShopCue {
    int sound;   // number in the sound table
    double cut;  // seconds, 0 for plain
};

inline constexpr std::array<ShopCue, 15> kShopCues{{
    {7, 0},
    {46, 0.5},
    {42, 2.8},
    {47, 1.5},
    {45, 1.5},
    {66, 0},
    {48, 1.5},
    {53, 0},
    {59, 0},
    {62, 4},
    {65, 3.6},
    {49, 4},
    {63, 4},
    {60, 0},
    {51, 4},
}};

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

// Plays meme i's purchase cue, then sndCash; an index outside 0..14 plays only sndCash.
void play_shop_sound(Game& g, int i);
// Plays `snd` once and cuts it after `seconds`; above 3.5 s it fades over the last 1.5 s.
oSnd& custom_snd(Game& g, const SoundAsset& snd, double seconds);
// Plays haptic effect `effect` once `delay` frame steps have run out (the caller checks haptic).
oHaptic& custom_haptic(Game& g, int effect, double delay);
// Plays haptic effect `effect` now, only while the game-wide `haptic` setting is 1.
void play_haptic(Game& g, int effect);
