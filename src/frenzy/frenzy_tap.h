// The frenzy tap: the one act by which a tap scores, whoever makes it (the start tap, a finger in
// frenzy mode, the guns sequence's automatic taps; the autoplay's taps are finger taps at a random
// point). Its steps, in order: the start's screen view, renewing frenzy mode, the totals, the tap
// cross, the score pop-up and the credit of `mult` to the currency. A route is the row of steps it
// takes.
#pragma once

enum class TapCross { none, kept, guns };           // kept: p 1 for 0.5 s; guns: p 0 for its 2 s
enum class TapPopup { under_tap, random_quarter };  // random_quarter: a whole world point in W x H

struct TapRoute {
    bool starts;  // sends the screen view "In Game"
    bool renews;  // ZOQ = 1, timer = 120
    bool clicks;  // counted in totalclicks
    bool got;     // counted in totalgot
    TapCross cross;
    TapPopup popup;
};

// The press on the main screen that hits no button (its cross is the main screen's own).
inline constexpr TapRoute kStartTap{true, true, false, false, TapCross::none, TapPopup::under_tap};
// A pointer pressed while frenzy mode is on; the autoplay taps so too, at a random point.
inline constexpr TapRoute kFingerTap{false, true, true, true, TapCross::kept, TapPopup::under_tap};
// One automatic tap of the guns sequence: it neither renews frenzy mode nor counts as a click.
inline constexpr TapRoute kGunsTap{false, false, false, true, TapCross::guns, TapPopup::random_quarter};

struct Game;

// Makes one tap at overlay point (x, y) along `route`.
void frenzy_tap(Game& g, const TapRoute& route, double x, double y);
