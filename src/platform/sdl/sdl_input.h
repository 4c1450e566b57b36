// SdlInput: the desktop's input. The mouse is pointer 0; touch fingers take pointers 0..4 in
// order of arrival (a lifted finger frees its pointer for the next one); Backspace (and the Android
// back button), T and Control are the game's keys; typed text goes to the prompts; the mouse wheel
// is counted in notches.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "platform/input/input.h"

union SDL_Event;

class SdlInput final : public InputSource {
  public:
    // `w` x `h` is the screen in overlay pixels that touch positions (0..1) are scaled to.
    SdlInput(int w, int h);
    ~SdlInput() override;
    // Drains SDL's event queue into `in`.
    void poll(int frame, InputState& in) override;
    // One event; public so that tests can feed synthetic events without a window.
    void handle(const SDL_Event& ev, InputState& in);
    // Calls `f` when a phone is about to send the app to the background or end it. NOTE: called
    // from inside SDL's event delivery, not from poll(): the system may suspend the process before
    // the next frame would have seen the event, so whatever must be saved is saved in `f`.
    void on_suspend(std::function<void()> f) { on_suspend_ = std::move(f); }

  private:
    static int watch(void* self, SDL_Event* ev);
    int slot_of(std::int64_t finger) const;
    void release_all(InputState& in);
    int w_, h_;
    std::array<std::int64_t, InputState::kPointers> finger_{};  // finger id per pointer
    std::array<bool, InputState::kPointers> used_{};
    bool mouse_down_ = false;
    std::function<void()> on_suspend_;
};
