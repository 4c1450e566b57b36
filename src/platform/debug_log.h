// The debug log: lines that tell how things stand, not that something failed. On the desktop they
// go to stderr beside the failures; a browser shows stderr as errors, so there they are plain
// console lines (stdout).
#pragma once
#include <cstdio>

inline std::FILE* debug_log() {
#ifdef __EMSCRIPTEN__
    return stdout;
#else
    return stderr;
#endif
}
