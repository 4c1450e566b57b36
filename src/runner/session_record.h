// SessionRecording: the runner's side of --record. It writes the session's input as an input script
// (platform/input/record.h) headed by the seed and start scene it needs, keeps a copy of the data
// folder as the session found it, gives each prompt answer the frame at which a scripted run answers
// it, and ends with the command that replays the session headless.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/record.h"

class Clock;
class DesktopPrompts;

class SessionRecording {
  public:
    // Opens `path` and copies the files of `data_dir` to `path` + ".data"; false with `error`.
    bool start(const std::string& path, const std::string& data_dir, std::uint64_t seed, bool scene_game,
               bool flash_safe, std::string& error);
    // Records into memory only, for the leaderboard's posts: no file, no copy, no replay line.
    void start_in_memory(std::size_t reserve) {
        memory_ = true;
        rec_.reserve(reserve);
    }
    bool active() const { return memory_ || rec_.is_open(); }

    // Frame `frame`'s input as the game sees it, before the frame runs. While a windowed prompt
    // box is open it takes the frame's presses and keys, so they are left out.
    void before_frame(int frame, const InputState& in, const DesktopPrompts& prompts);
    // An answer a scripted run queued at `frame`.
    void scripted_answer(int frame, const std::string& text) { rec_.answer(frame, text); }
    // After the frame: the clock it ran by, and prompts the player answered in the window.
    void after_frame(int frame, const Clock& clock, const DesktopPrompts& prompts);
    // Writes the replay command for `frames_run` frames; false when the recording was not all written.
    bool finish(int frames_run);

    const std::string& text() const { return rec_.text(); }
    // The lines since the last swap, in exchange for `other` (see ScriptRecorder::swap_text).
    void swap_text(std::string& other) { rec_.swap_text(other); }

  private:
    ScriptRecorder rec_;
    std::string path_, data_copy_;
    std::uint64_t seed_ = 0;
    bool scene_game_ = false, flash_safe_ = false, memory_ = false;
    std::vector<int> asked_at_;  // per prompt asked: the frame it was asked in
    std::size_t answered_ = 0;   // prompts whose answer is written (or that were cancelled)
};
