// The runner's flags: what each means is in usage() and in the README. Parsing never runs anything,
// so a bad flag is refused before a window opens or a file is touched.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RunFlags {
    bool headless = false;
    int frames = -1;  // -1: until the game ends or the window closes
    double fps = 60;
    std::uint64_t seed = 0;
    bool seed_given = false;
    std::string data_dir, input, dump_state, trace, record;
    std::string frames_out;   // every finished frame's raw RGBA pixels go here
    bool flash_safe = false;  // the player prefers reduced flashing
    bool scene_game = false;
    std::string leaderboard;  // the leaderboard service's address, without a trailing slash
    std::vector<std::pair<int, std::string>> screenshots;  // frame (from 0), file
    bool bench = false;
    bool help = false;
    bool version = false;
};

// A leaderboard service's address: http:// or https://, a host, no blanks, quotes or control
// characters; `out` is it without its trailing slashes.
bool parse_leaderboard_url(const std::string& value, std::string& out);

// The usage text --help prints.
const char* run_flags_usage();
// Reads argv[1..argc-1] into `f`; false with one line in `error` (without the "fizzaro: ") for a
// flag that cannot mean anything: unknown, missing or empty value, a value out of range.
bool parse_run_flags(int argc, const char* const* argv, RunFlags& f, std::string& error);

// The desktop's own way to ask for reduced flashing, beside --flash-safe.
inline constexpr const char* kFlashSafeVariable = "FIZZARO_FLASH_SAFE";
// Reads that variable's value (null when unset): "1", "on", "yes", "true" ask for the mode; unset,
// empty, "0", "off", "no", "false" do not. Anything else is false with `error` set: the player meant
// something, and must be told it was not understood.
bool flash_safe_from_env(const char* value, bool& on, std::string& error);
