// Reduced flashing (Game::flash_safe): how a full-screen flash keeps its meaning at no more than
// three flashes a second. A held value takes a new pick only every kFlashSafeHold frame steps and
// blends into it meanwhile, so a strobe of picks becomes a cross-fade. The picks are still drawn
// every frame: the random stream, and with it the whole game, is the same with the mode on or off.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/gfx/colour.h"

// Frame steps a held pick lasts: 20 at 60 fps is three changes a second, a flash and a half.
inline constexpr double kFlashSafeHold = 20;
// The most madness the full-screen colours and the background animations follow with the mode on:
// the colour clock then turns about one and a half times a second.
inline constexpr double kFlashSafeMadness = 1.5;
// Frame steps a white flash takes to come up, instead of cutting in.
inline constexpr double kFlashSafeRise = 15;

// With the mode on, the colour clocks of captions, pop-ups and effect sprites (their hue cycles and
// their pulses between white and colour) run at this pace: the fastest pulse, about ten a second,
// then stays near two.
inline constexpr double kFlashSafeColourPace = 0.2;

inline double colour_pace(bool flash_safe) {
    return flash_safe ? kFlashSafeColourPace : 1;
}

// With the mode on, what moves over the frenzy (captions, pop-ups, effect sprites, the colour
// split's fringe) moves and spins at this pace: the same things at the same moments, calmer, like
// a phone's Reduce Motion. Lifetimes stay, so they travel a shorter way.
inline constexpr double kFlashSafeMotionPace = 0.05;
// With the mode on the camera's drawn view keeps this share of its shake and tilt. The game still
// plays through the full shaken view (taps hit what they hit with the mode off), and what a tap
// aims at is drawn where that view puts it.
inline constexpr double kFlashSafeCameraPace = 0.1;

inline double motion_pace(bool flash_safe) {
    return flash_safe ? kFlashSafeMotionPace : 1;
}

// Motion persistence: with the mode on, while the frenzy runs and its camera eases back to rest,
// each frame is shown as this share of itself over the rest of the frame shown before, so every
// change on the screen takes about a tenth of a second instead of one frame. A stacked frenzy
// flashes in every layer at once; this is what keeps its worst second at three.
inline constexpr double kFlashSafePersistence = 0.3;
// Frame steps the share takes to come back to 1 once the camera rests (half a second at 60 fps),
// so the idle game screen and the pages are crisp again.
inline constexpr double kFlashSafePersistenceEase = 30;

// The madness the full-screen colours follow: all of it, or with the mode on no more than the cap.
inline double shown_madness(bool flash_safe, double madness) {
    return flash_safe ? std::min(madness, kFlashSafeMadness) : madness;
}

// The clock of a held value: k runs from 0 to 1 between two picks.
struct HoldClock {
    double k = 1;  // 1: the next step takes a pick
    // True when the value takes this frame's pick.
    bool advance(double t, double hold) {
        k += t / hold;
        if (k < 1) return false;
        k = std::min(k - 1, 0.99);
        return true;
    }
};

// A colour held that way: it shows `from` blending into `to`.
struct HeldColour {
    HoldClock clock;
    Colour from = 0, to = 0;
    // Starts over from `c`: the next step blends from it into its pick.
    void reset(Colour c) { from = to = c, clock.k = 1; }
    Colour step(Colour pick, double t, double hold = kFlashSafeHold) {
        if (clock.advance(t, hold)) from = to, to = pick;
        return merge_colour(from, to, clock.k);
    }
};

// A real number held the same way.
struct HeldValue {
    HoldClock clock;
    double from = 0, to = 0;
    double step(double pick, double t, double hold = kFlashSafeHold) {
        if (clock.advance(t, hold)) from = to, to = pick;
        return from + (to - from) * clock.k;
    }
};

// A figure shown in digits (the score counter) held the same way but never blended: a new value
// shows at once after a still spell, and then the shown value changes at most once every `hold`
// frame steps, always to the latest value. Digits swapped forty times a second under a frenzy's
// fingers swap light and dark strokes all over the figure like a strobe; three a second stay
// readable and are never more than a third of a second behind.
struct HeldFigure {
    std::int64_t shown = 0;
    double since = kFlashSafeHold;  // frame steps since `shown` last changed
    std::int64_t step(std::int64_t now, double t, double hold = kFlashSafeHold) {
        since += t;
        if (now != shown && since >= hold) shown = now, since = 0;
        return shown;
    }
};

// A white flash that comes up over kFlashSafeRise frame steps and goes as fast as it is told to.
inline double soft_flash(double shown, double target, double t) {
    return target <= shown ? target : std::min(target, shown + t / kFlashSafeRise);
}
