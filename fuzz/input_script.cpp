// The runner's input script. A script that parses replays without reaching outside the pointers
// and keys there are; one that does not is refused with one short line.
#include <string>

#include "fuzz_support.h"
#include "platform/input/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScriptInput script;
    std::string error;
    if (!script.parse(std::string(fuzz::text(data, size)), error)) {
        fuzz::check_error_line(error);
        return 0;
    }
    InputState in;
    int last = -1;
    for (const auto& e : script.events()) {
        fuzz::check(e.frame >= last, "events come in frame order");
        fuzz::check(e.pointer >= 0 && e.pointer < InputState::kPointers, "pointers are 0 to 4");
        if (e.frame == last) continue;
        last = e.frame;
        in.begin_frame();
        script.poll(e.frame, in);
        for (std::string answer; script.next_answer(answer);) {
        }
    }
    return 0;
}
