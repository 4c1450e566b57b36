// What the harnesses share: the input as text, a scratch folder removed at exit, and a check that
// stops the fuzzer with a message when a property the game relies on does not hold.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// An error line as the player sees it: one line, no NUL, not an echo of a whole huge input.
inline void check_error_line(const std::string& e) {
    check(!e.empty(), "a refusal says why");
    check(e.find('\n') == std::string::npos && e.find('\0') == std::string::npos, "the error is one line");
    check(e.size() < 400, "the error echoes only part of the input");
}

inline const std::string& scratch() {
    // NOTE: kept alive past the statics' destruction, for the removal at exit.
    static const std::string* dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("fizzaro-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        auto* path = new std::string(d.string());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return path;
    }();
    return *dir;
}

}  // namespace fuzz
