// BackingScale: the share of the screen's full pixel density a page draws at. A GPU that cannot fill
// the full backing store at the frame rate gets a smaller one, a step at a time, down to a floor (the
// game's own size); frames that fit for a while try a step back up, and a step up that did not fit
// waits longer before the next try. A descent to the floor that did not make the frames quicker is
// taken back: the time goes somewhere else than filling pixels, and sharpness is not given away for
// nothing (steps on the way may show no gain alone, as frames wait for the display's next refresh).
#pragma once
#include <array>

class BackingScale {
  public:
    static constexpr int kWindow = 30;              // frames judged together (half a second at 60)
    static constexpr double kOverMs = 1000.0 / 50;  // a window's median frame above this runs over budget
    static constexpr double kFitMs = 1000.0 / 57;   // one below this fits
    static constexpr double kGapMs = 1000;          // longer frames (a hidden page, a pause) are not judged
    static constexpr double kStep = 0.8;            // a step down; a step up divides by it
    static constexpr double kHelped = 0.92;         // a descent must take the median below this share
    static constexpr int kCalmFirst = 4;            // windows that fit before the first step back up
    static constexpr int kCalmMost = 40;            // the longest wait (20 s), after steps up that failed
    static constexpr int kNoGainRest = 40;          // windows before a descent that did not help is tried again,
    static constexpr int kNoGainRestMost = 640;     // twice as many after each one more (five minutes at most)
    static constexpr int kUpHeld = 8;               // a step up that runs over budget within this many failed;
                                                    // one that holds this long makes the next try come soon

    // The least scale (0..1]; the scale never goes below it, and is raised to it at once.
    void set_floor(double floor);
    // One frame's wall time since the frame before; true when the scale changed with it.
    bool frame(double interval_ms);
    double scale() const { return scale_; }
    double floor() const { return floor_; }

  private:
    bool judge(double median);
    std::array<double, kWindow> window_{};
    int n_ = 0;
    double scale_ = 1, floor_ = 0, before_ = 1;
    bool probing_up_ = false;  // the last judgement stepped up
    bool descending_ = false;  // stepping down since top_, whose median was top_ms_
    double top_ = 1, top_ms_ = 0;
    int calm_ = 0, calm_needed_ = kCalmFirst;
    int since_up_ = kCalmMost;  // windows since the last step up
    int no_gain_rest_ = 0;      // windows left before a descent that did not help is tried again
    int no_gain_next_ = kNoGainRest;
};
