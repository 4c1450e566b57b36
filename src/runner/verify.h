// verify_session: a recorded session replayed by this build's own game code in its simulation-only
// mode (the recording renderer, silent fake sound, a fixed clock driven by the recording's clock
// lines, scripted prompt answers), from the save the session started with, to see whether its
// input reaches the score it claims. Each call builds its own game and private folder, removed
// before it returns: calls on several threads at once do not meet.
//   VerifyResult r = fz::verify_session({fz::build_id(), save_text, script, seed, frames, score},
//                                       {60 * 60 * 60 * 4, 4u << 20});
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fz {

// What one verification may cost: the frames replayed and the length of the input script.
struct VerifyLimits {
    int64_t max_frames;
    std::size_t max_input_bytes;
};

// A session as the game posts it. `start_save` is the text of the save file ("YOLO") as the session
// found it, empty for a new player; `input` is the whole session's input script as the recorder
// writes it (platform/input/record.h), from the start of the app; `frames` counts the frames run
// from the start of the app; `score` is the currency held when the last of them ended.
struct VerifyClaim {
    std::string build, start_save, input;
    uint64_t seed;
    int64_t frames, score;
};

struct VerifyResult {
    enum class Outcome {
        Verified,     // the replay holds `score` at `frames`
        Differs,      // it holds another score (in `score`), or the game ended before `frames`
        Console,      // the replay opened the developer console: kept, never ranked
        BadInput,     // the script or the save cannot be read, or the frames are negative
        TooLong,      // past the limits; nothing was replayed
        UnknownBuild  // another build's session, or this build cannot run here (its assets missing)
    } outcome;
    int64_t score;         // the currency the replay held at its end (0 when nothing was replayed)
    std::string end_save;  // the save file's text the game would write at that frame
    std::string reason;    // one line for the log; empty when verified
};

VerifyResult verify_session(const VerifyClaim&, const VerifyLimits&);

// The id of what this build's game does with a session: "<version>-<16 hex digits>", a hash of the
// game's sources, its baked asset manifest and the settings that change play, made at build time.
std::string_view build_id();

}  // namespace fz
