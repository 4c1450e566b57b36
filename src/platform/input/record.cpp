// ScriptRecorder: one frame's input state back into script lines.
#include "platform/input/record.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// A number as the script reads it back exactly, into `out` (room for 32 characters).
void num(char* out, double v) {
    std::snprintf(out, 32, "%.17g", v);
}

}  // namespace

bool ScriptRecorder::open(const std::string& path, const std::string& header, std::string& error) {
    out_.open(path, std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording " + path;
        return false;
    }
    std::istringstream ss(header);
    // The header is split so that each of its lines gets its own "# "; otherwise a second line
    // would be parsed as an event.
    for (std::string l; std::getline(ss, l);) line("# " + l);
    return static_cast<bool>(out_);
}

void ScriptRecorder::line(std::string_view l) {
    text_.append(l);
    text_.push_back('\n');
    if (out_.is_open()) out_ << l << '\n';
}

// NOTE: each line is printed into a buffer on the stack: a frame with input adds its lines without
// one heap allocation (once the text has its room), so a recording session plays as steadily as one
// that is not recorded.
template <class... A>
void ScriptRecorder::linef(const char* format, A... args) {
    char buf[160];
    const int n = std::snprintf(buf, sizeof buf, format, args...);
    if (n > 0) line(std::string_view(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1)));
}

void ScriptRecorder::clock(int frame, double fps, std::int64_t micros) {
    if (fps == fps_ && micros == micros_) return;
    char f[32];
    num(f, fps);
    linef("%d clock %s %lld", frame, f, static_cast<long long>(micros));
    fps_ = fps;
    micros_ = micros;
    if (out_.is_open()) out_.flush();
}

void ScriptRecorder::frame(int frame, const InputState& in) {
    for (int i = 0; i < InputState::kPointers; ++i) {
        const Pointer& p = in.pointer[static_cast<std::size_t>(i)];
        auto& lx = x_[static_cast<std::size_t>(i)];
        auto& ly = y_[static_cast<std::size_t>(i)];
        char x[32], y[32];
        num(x, p.x);
        num(y, p.y);
        // NOTE: a press and a release in one frame: still held at its end means the release came first.
        if (p.pressed && p.released && p.held) linef("%d release %d", frame, i);
        if (p.pressed)
            linef("%d press %d %s %s", frame, i, x, y);
        else if (p.x != lx || p.y != ly)
            linef("%d move %d %s %s", frame, i, x, y);
        if (p.released && !(p.pressed && p.held)) linef("%d release %d", frame, i);
        lx = p.x;
        ly = p.y;
    }
    static constexpr std::pair<Key, const char*> kKeys[] = {
        {Key::Backspace, "Backspace"}, {Key::T, "T"}, {Key::Control, "Control"}};
    for (const auto& [key, name] : kKeys)
        if (in.pressed(key)) linef("%d key %s", frame, name);
    if (in.wheel != 0) {
        char w[32];
        num(w, in.wheel);
        linef("%d wheel %s", frame, w);
    }
    if (out_.is_open()) out_.flush();
}

void ScriptRecorder::answer(int frame, const std::string& text) {
    std::string one_line = text;  // a line break would end the answer early and start a bad line
    for (char& c : one_line)
        if (c == '\n' || c == '\r') c = ' ';
    line(std::to_string(frame) + " answer " + one_line);
    if (out_.is_open()) out_.flush();
}

bool ScriptRecorder::close(const std::string& footer) {
    if (!out_.is_open()) return true;
    line("# " + footer);
    out_.close();
    // Closing flushes what is buffered, and a stream's fail state stays set after an earlier
    // failed write, so this one check covers the whole recording.
    return !out_.fail();
}
