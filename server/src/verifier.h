// What the service asks of the game's replay code: replay a session's whole input from the save it
// started from, with its seed, and say whether it reaches the claimed score at the claimed frame.
// The service and its workers speak only to this interface; game_verifier.cpp puts the game's own
// replay behind it, and isolated.h runs any verifier in a child process with hard limits.
#pragma once
#include <cstdint>
#include <string>

namespace lb {

struct Claim {
    std::string build, start_save, input;
    std::uint64_t seed = 0;
    std::int64_t frames = 0, score = 0;
};

enum class Outcome { Verified, Differs, Console, BadInput, TooLong, UnknownBuild };

struct Verdict {
    Outcome outcome = Outcome::BadInput;
    std::int64_t score = 0;  // what the replay reached at the claimed frame
    std::string end_save;    // the save the replay ends in
    std::string reason;      // a short line for the player's status (never the input itself)
};

struct Limits {
    std::int64_t max_frames = 60LL * 60 * 60 * 4;     // four hours of play at 60 frames a second
    std::size_t max_input_bytes = 32u * 1024 * 1024;  // all of a session's input
};

class Verifier {
  public:
    virtual ~Verifier() = default;
    // The build whose code this verifier replays.
    virtual std::string build_id() const = 0;
    virtual Verdict verify(const Claim& claim, const Limits& limits) = 0;
};

// The state name a session takes for an outcome ("verified", "differs", "console", ...).
const char* outcome_name(Outcome o);

}  // namespace lb
