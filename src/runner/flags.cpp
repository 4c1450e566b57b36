// The runner's flags: each flag and its value checked on its own, then the checks across flags.
#include "runner/flags.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>

#include "platform/input/script.h"

// Turns the command line into a RunFlags: parse_run_flags splits each argument into a flag and an
// optional value, apply_flag checks and stores it, and the checks that need several flags run
// after the loop. The first error ends the parsing with its message in `error`, while what was
// stored before it stays in `f`. The leaderboard address and the environment's flash-safe value
// have parsers of their own, which can be called without a command line.
const char* run_flags_usage() {
    return "usage: fizzaro [flags]\n"
           "  --headless            offscreen video, no window, no sound device, as fast as possible\n"
           "  --frames N            stop after N frames (frames are numbered from 0)\n"
           "  --fps F               simulated frame rate of a headless run (default 60); windowed: target rate\n"
           "  --seed S              seed of the random source (default 1 headless, the time otherwise)\n"
           "  --data-dir DIR        where the save file and the service records live\n"
           "  --scene game          start in room_game (after room_init)\n"
           "  --input FILE          input script: <frame> press|move <p> <x> <y> | release <p> |\n"
           "                        tap <p> <x> <y> | key Backspace|T|Control | answer <text> |\n"
           "                        wheel <notches>\n"
           "  --dump-state FILE     write the state as one JSON object at exit\n"
           "  --trace FILE          write the state after every frame as JSON lines\n"
           "  --record FILE         write this session's input as an input script to replay headless\n"
           "  --screenshot N:FILE   save frame N as a PNG (repeatable)\n"
           "  --frames-out FILE     write every frame's raw 600x1000 RGBA pixels to FILE (a pipe, for\n"
           "                        the flash analyser: tools/flashes/flash-analyse)\n"
           "  --flash-safe          reduced flashing (as FIZZARO_FLASH_SAFE=1 in the environment)\n"
           "  --leaderboard URL     post the scores, with the input that earned them, to the leaderboard\n"
           "                        service at URL (http:// or https://), which replays them to rank them\n"
           "  --bench               print per-frame CPU cost, draw calls and entities at exit\n"
           "  --version             print the version and exit\n"
           "  --help, -h            print this and exit\n";
}

namespace {

// The whole string must be the number: from_chars stops at the first character it cannot use, so
// "12x" ends early and is refused, though `out` already holds 12. Leading blanks, a plus sign and
// overflow are refused too.
bool parse_whole(const std::string& s, long long& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
}

bool parse_real(const std::string& s, double& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan". A nan would pass the range test of --fps, since both of
    // its comparisons are false for it, so it has to be stopped here.
    return !s.empty() && ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// Decides both whether parse_run_flags consumes the next argument and whether apply_flag accepts a
// value. A new flag with a value must be listed here as well as handled in apply_flag.
bool takes_value(const std::string& flag) {
    for (const char* f : {"--frames", "--fps", "--seed", "--data-dir", "--scene", "--input", "--dump-state", "--trace",
                          "--record", "--screenshot", "--frames-out", "--leaderboard"})
        if (flag == f) return true;
    return false;
}

bool known_flag(const std::string& flag) {
    for (const char* f : {"--headless", "--bench", "--help", "-h", "--version", "--flash-safe"})
        if (flag == f) return true;
    return takes_value(flag);
}

// One flag and its value (if it takes one); false and `error` for a bad one.
bool apply_flag(const std::string& flag, const std::optional<std::string>& value, RunFlags& f, std::string& error) {
    // Returns false so that a caller can set the message and leave in one statement.
    auto bad = [&](const std::string& why) {
        error = flag + ": " + why;
        return false;
    };
    long long n = 0;
    if (!known_flag(flag)) {
        error = "unknown flag '" + excerpt(flag) + "'";
        return false;
    }
    // Catches the "--headless=1" form; the branches below can then ignore `value` for plain
    // switches.
    if (!takes_value(flag) && value) return bad("takes no value");
    if (flag == "--headless")
        f.headless = true;
    else if (flag == "--bench")
        f.bench = true;
    else if (flag == "--help" || flag == "-h")
        f.help = true;
    else if (flag == "--version")
        f.version = true;
    else if (flag == "--flash-safe")
        f.flash_safe = true;
    else if (!value)
        return bad("needs a value");
    // NOTE: an empty --data-dir= would fall back to the player's own data directory, and an empty
    // file name opens nothing: none of them can be what was meant.
    else if (value->empty())
        return bad("needs a value, not an empty one");
    else if (flag == "--frames") {
        // Zero is a valid count, but negatives are refused because -1 in RunFlags means no limit.
        // The upper bound keeps the cast to int exact.
        if (!parse_whole(*value, n) || n < 0 || n > 1'000'000'000)
            return bad("'" + excerpt(*value) + "' is not a frame count");
        f.frames = static_cast<int>(n);
    } else if (flag == "--fps") {
        if (!parse_real(*value, f.fps) || f.fps < 1 || f.fps > 1000)
            return bad("'" + excerpt(*value) + "' is not a rate of 1 to 1000");
    } else if (flag == "--seed") {
        // Parsed straight into the unsigned 64-bit seed, since parse_whole would refuse anything
        // above the signed range. A minus sign is refused.
        const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), f.seed);
        if (ec != std::errc{} || end != value->data() + value->size())
            return bad("'" + excerpt(*value) + "' is not a whole number");
        f.seed_given = true;
    } else if (flag == "--data-dir")
        f.data_dir = *value;
    else if (flag == "--scene") {
        if (*value != "game") return bad("the only scene to start in is 'game'");
        f.scene_game = true;
    } else if (flag == "--input")
        f.input = *value;
    else if (flag == "--dump-state")
        f.dump_state = *value;
    else if (flag == "--trace")
        f.trace = *value;
    else if (flag == "--record")
        f.record = *value;
    else if (flag == "--frames-out")
        f.frames_out = *value;
    else if (flag == "--leaderboard") {
        if (!parse_leaderboard_url(*value, f.leaderboard))
            return bad("'" + excerpt(*value) + "' is not an http:// or https:// address");
    } else if (flag == "--screenshot") {
        // The first colon splits, so the file name may hold more of them: "59:a:b.png" is frame 59
        // and file "a:b.png".
        const auto colon = value->find(':');
        if (colon == std::string::npos || colon + 1 == value->size() || !parse_whole(value->substr(0, colon), n) ||
            n < 0 || n > 1'000'000'000)
            return bad("expected N:FILE, e.g. 59:shot.png");
        f.screenshots.emplace_back(static_cast<int>(n), value->substr(colon + 1));
    }
    return true;
}

}  // namespace

bool parse_run_flags(int argc, const char* const* argv, RunFlags& f, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        std::optional<std::string> value;
        // Only the first '=' splits, so "--input=a=b" gives the value "a=b". A single-dash
        // argument is never split: "-h=1" stays whole and is unknown.
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
        } else if (takes_value(flag) && i + 1 < argc) {
            // Taken as it stands, even with a leading dash, so "--frames -5" reaches the range
            // check. With no argument left, `value` stays unset and apply_flag reports it.
            value = argv[++i];
        }
        if (!apply_flag(flag, value, f, error)) return false;
    }
    // Chosen after the loop, so that --headless counts wherever it stands on the line.
    if (!f.seed_given)
        f.seed =
            f.headless ? 1 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (!f.leaderboard.empty() && f.scene_game) {
        // NOTE: the service replays a session from the start of the app, as a player's starts.
        error = "--leaderboard: a session started with --scene game cannot be replayed, so it is not posted";
        return false;
    }
    // Frames count from 0, so --frames 60 ends with frame 59: "59:a.png" passes and "60:a.png" is
    // refused. Without a limit nothing is checked.
    for (const auto& [n, file] : f.screenshots)
        if (f.frames >= 0 && n >= f.frames) {
            error = "--screenshot " + std::to_string(n) + ": the run stops before that frame (--frames " +
                    std::to_string(f.frames) + ")";
            return false;
        }
    return true;
}

bool parse_leaderboard_url(const std::string& v, std::string& out) {
    // The length of the scheme prefix, 8 or 7, or 0 when neither matches; the match is
    // case-sensitive.
    const std::size_t scheme = v.rfind("https://", 0) == 0 ? 8 : v.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || v.size() > 1000) return false;
    // Leaves printable ASCII only; a non-ASCII byte is 0x80 or more and is refused.
    for (unsigned char c : v)
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\\' || c == '<' || c == '>') return false;
    out = v;
    while (out.size() > scheme && out.back() == '/') out.pop_back();
    const char host = out.size() > scheme ? out[scheme] : '/';
    return host != '/' && host != '?' && host != '#';
}

bool flash_safe_from_env(const char* value, bool& on, std::string& error) {
    // Set first, so the mode is off on every path but the explicit yes, the error included.
    on = false;
    if (!value) return true;
    const std::string v = value;
    // Words are compared exactly, so "ON" is reported as not understood.
    for (const char* yes : {"1", "on", "yes", "true"})
        if (v == yes) return on = true, true;
    for (const char* no : {"", "0", "off", "no", "false"})
        if (v == no) return true;
    error = std::string(kFlashSafeVariable) + "='" + excerpt(v) + "' is not 1 or 0: reduced flashing stays off";
    return false;
}
