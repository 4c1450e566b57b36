// ScriptRecorder: writes what a session's input did, frame by frame, as an input script that a
// headless run replays with --input (see script.h for the lines). Pointers are written as press,
// move and release lines, keys and the wheel as they came, prompt answers where a scripted run
// gives them, and the clock's measured rate and frame time whenever they change, so that a
// windowed session's varying frame step replays exactly.
//   ScriptRecorder rec;  rec.open("session.txt", header, error);
//   each frame: rec.frame(n, input) before it runs, rec.clock(n, fps, us) after its clock ticked
#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/input/input.h"

class ScriptRecorder {
  public:
    // Starts the file with `header` as comment lines; false with `error` when it cannot be written.
    bool open(const std::string& path, const std::string& header, std::string& error);
    bool is_open() const { return out_.is_open(); }

    // The input of frame `frame` as the game will see it.
    void frame(int frame, const InputState& in);
    // The clock frame `frame` ran by: its measured rate and the time since the frame before.
    void clock(int frame, double fps, std::int64_t micros);
    // A prompt answer the replay must give at `frame`.
    void answer(int frame, const std::string& text);
    // Ends the file with a comment line; false when anything written was lost.
    bool close(const std::string& footer);

    // The lines written so far (tests read them without a file; without open() nothing else is
    // written). Room for `bytes` of them is taken at once.
    const std::string& text() const { return text_; }
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    // Hands the lines written so far over, in exchange for `other` (emptied): the recorder goes on
    // in the other's room, so a caller that hands back a used buffer makes it allocate nothing.
    void swap_text(std::string& other) {
        other.clear();
        text_.swap(other);
    }

  private:
    void line(std::string_view l);
    template <class... A>
    void linef(const char* format, A... args);
    std::ofstream out_;
    std::string text_;
    std::array<double, InputState::kPointers> x_{}, y_{};  // each pointer's last written position
    double fps_ = 0;
    std::int64_t micros_ = -1;
};
