// The runner's flags: the input is the argument list, split at NUL bytes. A list that parses gives
// values in range; one that does not is refused with one short line.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "runner/flags.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"fizzaro"};
    for (const char c : fuzz::text(data, size)) {
        if (c == '\0') {
            if (args.size() >= 64) break;
            args.emplace_back();
        } else if (args.size() == 1) {
            args.emplace_back(1, c);
        } else {
            args.back().push_back(c);
        }
    }
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    RunFlags f;
    std::string error;
    if (!parse_run_flags(static_cast<int>(argv.size()), argv.data(), f, error)) {
        fuzz::check_error_line(error);
        return 0;
    }
    fuzz::check(f.frames >= -1 && f.fps >= 1 && f.fps <= 1000, "numbers in range");
    for (const auto& [n, file] : f.screenshots)
        fuzz::check(n >= 0 && (f.frames < 0 || n < f.frames) && !file.empty(), "screenshots inside the run");
    return 0;
}
