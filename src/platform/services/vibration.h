// The vibration a numbered haptic effect becomes where the only haptics is a vibration motor that
// takes on-off times (a browser's navigator.vibrate): the phone's haptic library plays its own
// patterns behind the same numbers. Numbers it has no pattern for make a short tick.
#pragma once
#include <array>
#include <cstddef>

struct Vibration {
    std::array<int, 7> ms{};  // on, off, on, ... in milliseconds
    std::size_t count = 0;
};

Vibration vibration_for(int effect);
