// ScriptInput: the input of a headless run, read from a text file, one event a line:
//   <frame> press|move <pointer> <x> <y>     <frame> release <pointer>
//   <frame> tap <pointer> <x> <y>            (press, and release in the next frame)
//   <frame> key Backspace|T|Control          <frame> answer <text>   (answer to the next prompt)
//   <frame> wheel <notches>                  (mouse wheel; positive away from the player)
//   <frame> clock <fps> <micros>             (a recorded session's clock from this frame on)
// '#' starts a comment; frames count from 0 at the start of the app; x and y are overlay pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

// A token as an error line shows it: its first 40 characters, control bytes (a NUL would cut the
// line short) as '?', and "..." when it was longer.
std::string excerpt(std::string_view token);

class ScriptInput final : public InputSource {
  public:
    struct Event {
        enum class Type { press, move, release, key, answer, wheel, clock } type = Type::press;
        int frame = 0;
        int pointer = 0;
        double x = 0, y = 0;  // a wheel event's notches are in x; a clock's rate and micros in x, y
        Key key = Key::Backspace;
        std::string text;
    };

    // Parses a whole script; on failure `error` is one line naming the line number and the fault.
    bool parse(const std::string& text, std::string& error);
    // Reads and parses a file (or a pipe); an unreadable file, or one longer than the cap, is an
    // error too.
    bool load(const std::string& path, std::string& error);
    static constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

    void poll(int frame, InputState& in) override;
    bool next_answer(std::string& answer) override;
    // The clock of the frames polled so far, when the script gives one (recorded sessions).
    bool clock(double& fps, std::int64_t& micros) const {
        if (clock_micros_ < 0) return false;
        fps = clock_fps_, micros = clock_micros_;
        return true;
    }

    const std::vector<Event>& events() const { return events_; }

  private:
    bool parse_line(const std::string& line, int number, std::string& error);
    std::vector<Event> events_;  // by frame, then script order
    std::size_t next_ = 0;
    std::deque<std::string> answers_;  // answers whose frame has come
    double clock_fps_ = 0;
    std::int64_t clock_micros_ = -1;  // none yet
};
