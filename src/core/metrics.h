// Screen metrics, the frame step, the overlay-to-world mapping and two small helpers that every
// part of the game takes for granted.
#pragma once

struct Game;
struct Point2;
struct View;

// The size scale of a W x H screen against the 1536 x 2048 reference layout: by width when the
// screen is narrower than 3:4, otherwise by height.
double screen_scale(int w, int h);
// Sets w, h and s for the screen the platform reports (600 x 1000 on the desktop build).
void compute_metrics(Game& g);
// The frame step of this frame from the platform's clock (1 at exactly 60 frames per second).
double dt(const Game& g);

// NOTE: times counted in frame steps are exact only up to rounding (2/60 added nine times is
// 0.29999...), so every threshold on such a count compares through these: a time is reached in
// the frame it is due, at 30 frames a second as at 60.
inline constexpr double kStepSlack = 1e-6;
inline bool reached(double count, double threshold) {
    return count >= threshold - kStepSlack;
}  // count >= threshold
inline bool over(double count, double threshold) {
    return count > threshold + kStepSlack;
}  // count > threshold
inline bool under(double count, double threshold) {
    return count < threshold - kStepSlack;
}  // count < threshold
inline bool at_most(double count, double threshold) {
    return count <= threshold + kStepSlack;
}  // count <= threshold
// World point shown at overlay point (x, y) under the view being drawn. With reduced flashing that
// is the calmed one; what a tap hits goes through play_view (frenzy/oCamera.h).
double guixy2x(const Game& g, double x, double y);
double guixy2y(const Game& g, double x, double y);
// The same mapping through a given view, and back: the overlay point where v shows (wx, wy).
Point2 view_to_world(const Game& g, const View& v, double x, double y);
Point2 world_to_view(const Game& g, const View& v, double wx, double wy);
// sin(x * pi / 2): an ease-out from 0 to 1 over 0..1.
double sim(double x);
// 1 when any of the touch pointers 0 to 4 went down this frame.
int any_tap(const Game& g);
