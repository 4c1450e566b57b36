// SessionRecording: header, data copy, prompt answers and the replay line around ScriptRecorder.
#include "runner/session_record.h"

#include <filesystem>

#include "platform/clock/clock.h"
#include "platform/services/prompts.h"

namespace fs = std::filesystem;

namespace {

// Reduced flashing changes what is drawn, not what happens; the replay shows the same frames.
std::string replay_flags(std::uint64_t seed, bool scene_game, bool flash_safe) {
    return "--headless --seed " + std::to_string(seed) + (scene_game ? " --scene game" : "") +
           (flash_safe ? " --flash-safe" : "");
}

// The folder's files (not its sub-folders) into a fresh `to`.
bool copy_files(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    if (ec) return error = "cannot make " + to + ": " + ec.message(), false;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        fs::copy_file(entry.path(), fs::path(to) / entry.path().filename(), ec);
        if (ec) return error = "cannot copy " + entry.path().string() + ": " + ec.message(), false;
    }
    if (ec) return error = "cannot read " + from + ": " + ec.message(), false;
    return true;
}

}  // namespace

bool SessionRecording::start(const std::string& path, const std::string& data_dir, std::uint64_t seed, bool scene_game,
                             bool flash_safe, std::string& error) {
    path_ = path;
    data_copy_ = path + ".data";
    seed_ = seed;
    scene_game_ = scene_game;
    flash_safe_ = flash_safe;
    const std::string header =
        "fizzaro session recording: the input of each frame, and the clock it ran by.\n"
        "The data folder as the session started is in " +
        data_copy_ +
        ".\n"
        "Replay flags: " +
        replay_flags(seed, scene_game, flash_safe) + " (the last line has all).";
    // NOTE: the recording opens first, so that a folder that is missing is not made for the copy.
    if (!rec_.open(path, header, error)) return false;
    return copy_files(data_dir, data_copy_, error);
}

void SessionRecording::before_frame(int frame, const InputState& in, const DesktopPrompts& prompts) {
    if (!active()) return;
    if (prompts.scripted() || !prompts.open()) {
        rec_.frame(frame, in);
        return;
    }
    InputState seen = in;  // NOTE: the box swallows this frame's edges; only positions reach the game
    seen.begin_frame();
    rec_.frame(frame, seen);
}

void SessionRecording::after_frame(int frame, const Clock& clock, const DesktopPrompts& prompts) {
    if (!active()) return;
    rec_.clock(frame, clock.measured_fps(), clock.micros_since_last());
    if (prompts.scripted()) return;
    const auto& asked = prompts.history();
    while (asked_at_.size() < asked.size()) asked_at_.push_back(frame);
    // NOTE: a scripted run answers a prompt in the frame after it is asked, not when the player
    // confirmed it; a cancelled prompt needs no line, as a scripted run cancels when none waits.
    while (answered_ < asked.size() && asked[answered_].answered) {
        if (asked[answered_].ok) rec_.answer(asked_at_[answered_] + 1, asked[answered_].text);
        ++answered_;
    }
}

bool SessionRecording::finish(int frames_run) {
    if (!rec_.is_open()) return true;
    return rec_.close("replay: cp -r " + data_copy_ + " DIR && fizzaro " +
                      replay_flags(seed_, scene_game_, flash_safe_) + " --frames " + std::to_string(frames_run) +
                      " --data-dir DIR --input " + path_);
}
