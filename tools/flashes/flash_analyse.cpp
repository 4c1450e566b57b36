// flash-analyse: the flash analyser over raw frames, as the runner's --frames-out writes them
// (W x H RGBA pixels per frame, top row first, one frame after another).
//
//   flash-analyse [--size WxH] [--fps F] [--desktop] FILE|-
//     600x1000 at 60 fps by default; the field is a phone's at reading distance unless --desktop
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flash_analyser.h"

int main(int argc, char** argv) {
    int w = 600, h = 1000;
    double fps = 60;
    bool desktop = false;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
                std::fprintf(stderr, "flash-analyse: --size wants WxH, e.g. 600x1000\n");
                return 2;
            }
        } else if (a == "--fps" && i + 1 < argc) {
            fps = std::atof(argv[++i]);
            if (!(fps >= 1 && fps <= 1000)) {
                std::fprintf(stderr, "flash-analyse: --fps wants a rate of 1 to 1000\n");
                return 2;
            }
        } else if (a == "--desktop") {
            desktop = true;
        } else if (file.empty() && (a == "-" || a[0] != '-')) {
            file = a;
        } else {
            std::fprintf(stderr, "usage: flash-analyse [--size WxH] [--fps F] [--desktop] FILE|-\n");
            return 2;
        }
    }
    if (file.empty()) file = "-";
    std::FILE* in = file == "-" ? stdin : std::fopen(file.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "flash-analyse: cannot read %s\n", file.c_str());
        return 1;
    }
    FlashAnalyser analyser(w, h, fps, desktop ? FlashField{} : phone_field(w));
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::size_t got = 0;
    while ((got = std::fread(frame.data(), 1, frame.size(), in)) == frame.size()) analyser.add_frame(frame.data());
    const bool broken = std::ferror(in) || got != 0;
    if (in != stdin) std::fclose(in);
    std::fputs(analyser.report().c_str(), stdout);
    if (broken) {
        std::fprintf(stderr, "flash-analyse: the input ends inside a frame (is --size %dx%d right?)\n", w, h);
        return 1;
    }
    return 0;
}
