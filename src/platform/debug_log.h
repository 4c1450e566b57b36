// The debug log: lines that tell how things stand, not that something failed. On the desktop they
// go to stderr beside the failures; a browser shows stderr as errors, so there they are plain
// console lines (stdout). A replay of a recorded session turns them off on its thread: they told
// how the game stood when it was played, and a verifier would print them once per replay.
#pragma once
#include <cstdarg>
#include <cstdio>

inline std::FILE* debug_log() {
#ifdef __EMSCRIPTEN__
    return stdout;
#else
    return stderr;
#endif
}

// Whether this thread's debug lines are dropped.
inline bool& debug_log_off() {
    thread_local bool off = false;
    return off;
}

// One debug line, printf-style, unless this thread has them off.
#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
inline void
debug_line(const char* format, ...) {
    if (debug_log_off()) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(debug_log(), format, args);
    va_end(args);
}
