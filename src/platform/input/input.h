// Input: what the player did this frame, as plain data. Filled by the SDL backend (mouse is
// pointer 0, touch fingers take pointers in order of arrival) or by an input script when headless.
#pragma once
#include <array>
#include <string>

// Return and Escape only confirm and cancel the desktop's prompt box; the game reads the first three.
enum class Key : int { Backspace, T, Control, Return, Escape, count };

struct Pointer {
    bool pressed = false;   // went down during this frame
    bool released = false;  // went up during this frame
    bool held = false;      // is down now
    double x = 0, y = 0;    // overlay (screen) pixels; world position: guixy2x/guixy2y
};

struct InputState {
    static constexpr int kPointers = 5;
    std::array<Pointer, kPointers> pointer{};
    std::array<bool, static_cast<int>(Key::count)> key_pressed{};  // went down during this frame
    std::string text;                                              // text typed during this frame (prompts)
    double wheel = 0;             // mouse wheel turned this frame, in notches; positive away from the player
    bool quit_requested = false;  // the window was closed

    bool pressed(Key k) const { return key_pressed[static_cast<int>(k)]; }
    // Clears the per-frame edges before the next frame's events arrive; held state stays.
    void begin_frame() {
        for (auto& p : pointer) p.pressed = p.released = false;
        key_pressed.fill(false);
        text.clear();
        wheel = 0;
    }
};

// Where a frame's input comes from.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Fills `in` with the events of frame `frame` (counted from the start of the app).
    virtual void poll(int frame, InputState& in) = 0;
    // The next scripted answer for a prompt, if any (headless runs).
    virtual bool next_answer(std::string& answer) {
        (void)answer;
        return false;
    }
};
