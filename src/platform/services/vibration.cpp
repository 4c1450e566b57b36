// The patterns, felt rather than heard: a pop is short and crisp, a shot a hard kick, a sequence's
// start a ramp, a burst of effect a double or triple pulse, a long effect one long buzz.
#include "platform/services/vibration.h"

namespace {
struct Row {
    int effect;
    Vibration v;
};
constexpr Row kRows[] = {
    {28, {{120}, 1}},                  // a long buzz
    {30, {{60, 40, 60}, 3}},           // a double pulse
    {32, {{25, 30, 25, 30, 25}, 5}},   // a triple pulse
    {86, {{45}, 1}},                   // a hard kick
    {93, {{20}, 1}},                   // a light tick
    {94, {{30}, 1}},                   // a crisp pop
    {115, {{40, 30, 40, 30, 80}, 5}},  // a ramp
};
constexpr Vibration kTick{{15}, 1};
}  // namespace

Vibration vibration_for(int effect) {
    for (const Row& r : kRows)
        if (r.effect == effect) return r.v;
    return kTick;
}
