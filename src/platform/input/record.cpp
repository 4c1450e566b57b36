// ScriptRecorder: one frame's input state back into script lines.
#include "platform/input/record.h"

#include <cstdio>
#include <sstream>

namespace {

std::string num(double v) {
    char buf[40];
    // 17 significant digits are enough for a double to read back as exactly the same value, so
    // replayed positions and rates do not drift.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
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

void ScriptRecorder::line(const std::string& l) {
    text_ += l;
    text_ += '\n';
    // The text is kept in memory even when no file is open, so the recorder works without open().
    if (out_.is_open()) out_ << l << '\n';
}

void ScriptRecorder::clock(int frame, double fps, std::int64_t micros) {
    // The starting values 0 and -1 differ from any real clock, so the first call writes a line.
    // Later equal frames need none, because the replay keeps the last clock it was given.
    if (fps == fps_ && micros == micros_) return;
    line(std::to_string(frame) + " clock " + num(fps) + ' ' + std::to_string(micros));
    fps_ = fps;
    micros_ = micros;
    out_.flush();
}

void ScriptRecorder::frame(int frame, const InputState& in) {
    const std::string f = std::to_string(frame) + ' ';
    for (int i = 0; i < InputState::kPointers; ++i) {
        const Pointer& p = in.pointer[static_cast<std::size_t>(i)];
        const std::string id = std::to_string(i);
        const std::string at = id + ' ' + num(p.x) + ' ' + num(p.y);
        auto& lx = x_[static_cast<std::size_t>(i)];
        auto& ly = y_[static_cast<std::size_t>(i)];
        // NOTE: a press and a release in one frame: still held at its end means the release came first.
        if (p.pressed && p.released && p.held) line(f + "release " + id);
        // A press carries its own position, so a move line is needed only when the pointer shifted
        // without a press.
        if (p.pressed) line(f + "press " + at);
        else if (p.x != lx || p.y != ly) line(f + "move " + at);
        // Down and up within one frame comes out as press then release. The excluded case, pressed
        // and still held, had its release written before the press.
        if (p.released && !(p.pressed && p.held)) line(f + "release " + id);
        lx = p.x;
        ly = p.y;
    }
    // These are the only key names the script parser accepts; Return and Escape are left out of
    // the recording.
    static constexpr std::pair<Key, const char*> kKeys[] = {
        {Key::Backspace, "Backspace"}, {Key::T, "T"}, {Key::Control, "Control"}};
    for (const auto& [key, name] : kKeys)
        if (in.pressed(key)) line(f + "key " + name);
    if (in.wheel != 0) line(f + "wheel " + num(in.wheel));
    out_.flush();
}

void ScriptRecorder::answer(int frame, const std::string& text) {
    std::string one_line = text;  // a line break would end the answer early and start a bad line
    for (char& c : one_line)
        if (c == '\n' || c == '\r') c = ' ';
    line(std::to_string(frame) + " answer " + one_line);
    out_.flush();
}

bool ScriptRecorder::close(const std::string& footer) {
    if (!out_.is_open()) return true;
    line("# " + footer);
    out_.close();
    // Closing flushes what is buffered, and a stream's fail state stays set after an earlier
    // failed write, so this one check covers the whole recording.
    return !out_.fail();
}
