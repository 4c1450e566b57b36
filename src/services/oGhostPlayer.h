// oGhostPlayer: the hidden developer console, made by the frenzy controller. A two-finger gesture
// through four corner holds (or Control on the desktop) asks for the access code; once open, a
// fifth finger or Control asks for a command, the statistics overlay shows and the autoplay bot
// can keep frenzy mode going, buying memes and unlocking skins as they come in reach.
//   oGhostPlayer.cpp   the update's order, the prompts and their answers, the commands
//   ghost_gesture.cpp  the access gesture's zones and steps
//   ghost_autoplay.cpp the autoplay tap and the statistics overlay
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/entity.h"

struct oGhostPlayer final : EntityOf<Kind::oGhostPlayer> {
    int step = 0;      // step of the access gesture, 0 to 3
    double count = 0;  // seconds the current step has been held
    int access = 0;    // 1 once the console is open
    int play = 0;      // 1 while the autoplay is on
    int tap = 0;       // alternates each frame of autoplay
    std::string hellomsg = "ANANIMUS DEEP WEB ACCESS CONSOLE";

    void create(Game& g) override;
    void update(Game& g) override;
    void overlay(Game& g) override;

  private:
    // What the prompt on screen was asked for; its answer is read in a later update.
    enum class Asking { nothing, code, command, loom, rspeed };
    Asking asking = Asking::nothing;
    int prompt = 0;                   // id of the unanswered prompt
    bool command_after_code = false;  // the code was asked by Control: a command prompt follows

    void ask(Game& g, Asking what);
    void collect(Game& g);
    void answered(Game& g, Asking what, const std::string& text);
    void command(Game& g, const std::string& text);
    void gesture(Game& g);
    void autoplay(Game& g);
};

// One zone of the gesture, in fractions of W and H; the bounds themselves lie outside.
struct GestureZone {
    double x0, x1, y0, y1;
};
struct GestureStep {
    GestureZone p0, p1;  // where pointers 0 and 1 must be held
    double hold;         // seconds to hold, exceeded
};
// Depth of the statistics overlay: over the main screen and its crosses.
inline constexpr int kGhostDepth = -200;
inline constexpr double kOpen = 1e9;  // a side without bound
inline constexpr std::array<GestureStep, 4> kGesture{{
    {{-kOpen, 0.2, -kOpen, 0.2}, {-kOpen, 0.2, 0.8, kOpen}, 4},  // top left, bottom left
    {{0.8, kOpen, -kOpen, 0.2}, {0.8, kOpen, 0.2, kOpen}, 2},    // top right, right side below
    {{-kOpen, 0.2, -kOpen, 0.2}, {0.8, kOpen, 0.8, kOpen}, 2},   // top left, bottom right
    {{-kOpen, 0.1, -kOpen, 0.1}, {-kOpen, 0.1, 0.9, kOpen}, 2},  // the two left corners
}};

// The statistics overlay's text ("#" breaks lines).
std::string console_stats(const Game& g);
// The currency a "loom" answer sets: none for anything but a finite number; else 0..2^53, whole.
bool loom_amount(const std::string& answer, std::int64_t& out);
// The target frame rate an "rspeed" answer sets: none unless a finite number above 0; else 1..600.
bool room_speed(const std::string& answer, double& out);
