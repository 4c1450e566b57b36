// ScriptInput: parsing the input script and replaying it frame by frame.
#include "platform/input/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Turns the text of an input script into events sorted by frame and plays them into an InputState
// as frames are polled. load() reads a file and hands its text to parse(), which resets the replay
// and runs parse_line() on each line. poll() then moves a cursor forward through the sorted
// events, so frames must be asked for in rising order. Pointer, key and wheel events change the
// input state directly, while answers and clock values wait inside the object until next_answer()
// or clock() reads them.
bool to_int(const std::string& s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// from_chars also reads "inf" and "nan" as numbers; the isfinite test keeps them out of
// coordinates, notches and rates. The end test refuses a token with a tail, such as "12px".
bool to_real(const std::string& s, double& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// Names match exactly, case included. Return and Escape are not in the table, so a script cannot
// press them.
bool to_key(const std::string& s, Key& out) {
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"Backspace", Key::Backspace}, {"T", Key::T}, {"Control", Key::Control}};
    for (const auto& [name, key] : kKeys)
        if (s == name) return out = key, true;
    return false;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> out;
    for (std::string w; ss >> w;) out.push_back(w);
    return out;
}

}  // namespace

// The bytes are taken as unsigned because a signed char from 0x80 up would compare below 0x20 and
// turn UTF-8 text into '?'.
std::string excerpt(std::string_view token) {
    constexpr std::size_t kShown = 40;
    std::string out;
    for (unsigned char c : token.substr(0, kShown)) out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    if (token.size() > kShown) out += "...";
    return out;
}

// Adds no event for a blank or comment line, two for a tap and one for the others. The checks come
// before the first push_back, so a refused line leaves nothing behind.
bool ScriptInput::parse_line(const std::string& raw, int number, std::string& error) {
    const std::string line = raw.substr(0, raw.find('#'));
    const auto w = words(line);
    if (w.empty()) return true;
    auto fail = [&](const std::string& why) {
        error = "input script line " + std::to_string(number) + ": " + why;
        return false;
    };
    Event e;
    // The upper bound also leaves room for the ++e.frame of a tap, which could otherwise overflow
    // an int.
    if (!to_int(w[0], e.frame) || e.frame < 0 || e.frame > 1'000'000'000)
        return fail("'" + excerpt(w[0]) + "' is not a frame number");
    if (w.size() < 2) return fail("an event is missing after the frame number");
    const std::string& op = w[1];
    if (op == "answer") {
        // Cut from the line itself, not from the words, so that spaces inside the answer survive.
        // For "3 answer" the position is 8 and so is the size: min() keeps substr from starting at
        // 9, which would throw, and the answer is empty.
        const auto at = line.find("answer") + 6;
        std::string text = line.substr(std::min(at + 1, line.size()));
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
        e.type = Event::Type::answer;
        e.text = text;
        events_.push_back(e);
        return true;
    }
    if (op == "key") {
        if (w.size() != 3 || !to_key(w[2], e.key)) return fail("expected 'key Backspace|T|Control'");
        e.type = Event::Type::key;
        events_.push_back(e);
        return true;
    }
    if (op == "clock") {
        // The microseconds travel in a double, which holds whole numbers up to 60,000,000 exactly,
        // so the cast in poll() loses nothing. Negative values are refused because -1 marks "no
        // clock yet".
        if (w.size() != 4 || !to_real(w[2], e.x) || !to_real(w[3], e.y) || e.x <= 0 || e.y < 0 || e.y > 60'000'000 ||
            e.y != std::floor(e.y))
            return fail("expected 'clock <fps> <micros>' with a rate above 0 and whole microseconds");
        e.type = Event::Type::clock;
        events_.push_back(e);
        return true;
    }
    if (op == "wheel") {
        if (w.size() != 3 || !to_real(w[2], e.x)) return fail("expected 'wheel <notches>'");
        e.type = Event::Type::wheel;
        events_.push_back(e);
        return true;
    }
    const bool with_xy = op == "press" || op == "move" || op == "tap";
    if (!with_xy && op != "release") return fail("unknown event '" + excerpt(op) + "'");
    if (w.size() != (with_xy ? 5u : 3u))
        return fail(with_xy ? "expected '" + op + " <pointer> <x> <y>'" : "expected 'release <pointer>'");
    // poll() indexes the pointer array with this number unchecked. Events without a pointer keep
    // the default 0, which is a valid index too.
    if (!to_int(w[2], e.pointer) || e.pointer < 0 || e.pointer >= InputState::kPointers)
        return fail("pointer must be 0 to " + std::to_string(InputState::kPointers - 1));
    if (with_xy && (!to_real(w[3], e.x) || !to_real(w[4], e.y))) return fail("x and y must be numbers");
    e.type = op == "move" ? Event::Type::move : op == "release" ? Event::Type::release : Event::Type::press;
    events_.push_back(e);
    // A tap at frame 10 becomes a press at 10 and a release at 11, so one frame sees the pointer
    // held.
    if (op == "tap") {
        e.type = Event::Type::release;
        ++e.frame;
        events_.push_back(e);
    }
    return true;
}

bool ScriptInput::parse(const std::string& text, std::string& error) {
    events_.clear();
    answers_.clear();
    next_ = 0;
    clock_micros_ = -1;
    std::istringstream ss(text);
    int number = 0;
    for (std::string line; std::getline(ss, line);)
        if (!parse_line(line, ++number, error)) return false;
    // Must be stable: "4 release 0" followed by "4 press 0 5 5" has to leave the pointer held, and
    // swapping the two would leave it up.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool ScriptInput::load(const std::string& path, std::string& error) {
    std::error_code ec;
    // NOTE: a directory opens as a stream and reads as empty: it would pass for a script of no events.
    if (std::filesystem::is_directory(path, ec)) {
        error = "input script " + path + ": is a directory, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "input script " + path + ": cannot be read";
        return false;
    }
    // Read up to a cap, not to the end: /dev/zero or a runaway pipe would take every byte of memory.
    // A recorded session takes a line or two a frame; the cap holds hours of them.
    std::string text;
    char buf[65536];
    // The last, short block makes read() fail yet still leaves bytes in buf, so gcount() decides:
    // 70,000 bytes arrive as 65,536 and then 4,464.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        if (text.size() + static_cast<std::size_t>(in.gcount()) > kMaxScriptBytes) {
            error = "input script " + path + ": longer than " + std::to_string(kMaxScriptBytes >> 20) +
                    " MiB, too long for a script";
            return false;
        }
        text.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, and a partial
    // text must not pass for the whole script.
    if (in.bad()) {
        error = "input script " + path + ": cannot be read";
        return false;
    }
    return parse(text, error);
}

// Events of skipped frames are applied too, in order. Nothing is cleared here: the pressed and
// released edges last until InputState::begin_frame().
void ScriptInput::poll(int frame, InputState& in) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
        Pointer& p = in.pointer[e.pointer];
        switch (e.type) {
            case Event::Type::press:
                p.pressed = p.held = true, p.x = e.x, p.y = e.y;
                break;
            case Event::Type::move:
                p.x = e.x, p.y = e.y;
                break;
            case Event::Type::release:
                p.released = true, p.held = false;
                break;
            case Event::Type::key:
                in.key_pressed[static_cast<int>(e.key)] = true;
                break;
            case Event::Type::answer:
                answers_.push_back(e.text);
                break;
            case Event::Type::wheel:
                in.wheel += e.x;
                break;
            case Event::Type::clock:
                clock_fps_ = e.x;
                clock_micros_ = static_cast<std::int64_t>(e.y);
                break;
        }
    }
}

// Answers leave in the order their frames came; with none waiting, `answer` is left untouched.
bool ScriptInput::next_answer(std::string& answer) {
    if (answers_.empty()) return false;
    answer = std::move(answers_.front());
    answers_.pop_front();
    return true;
}
