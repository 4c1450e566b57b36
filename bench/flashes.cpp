// Flashes of the worst frenzy, with reduced flashing off and on: the intro of a cold start, then
// room_game with every meme owned many times over (so every effect fires, again and again), fast
// taps, full madness, and each skin's background in turn. Every finished frame of the real GLES
// renderer (headless) goes through the flash analyser. Both runs use the same seed and the same
// taps, so their scores must agree; the bench prints them.
//
//   flashes [--seconds S] [--png DIR]
//     S seconds of frenzy per skin (6); DIR gets a frame of SWAG, KRANDO and ANONYMOUS per mode
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "bench_game.h"
#include "core/startup/oIntro.h"
#include "economy/skin_table.h"
#include "effects/oAnon.h"
#include "effects/oKrando.h"
#include "effects/oYOLO.h"
#include "flash_analyser.h"
#include "frenzy/frenzy_tap.h"
#include "frenzy/oCamera.h"

namespace {

struct Figures {
    FlashAnalyser intro, game;
    std::int64_t score = 0, clicks = 0;
    std::set<std::string> kinds;  // every kind that lived during the frenzy
};

std::vector<std::uint8_t> rgba;

void analyse_frame(Renderer& gfx, FlashAnalyser& a) {
    int w = 0, h = 0;
    if (gfx.read_frame(rgba, w, h) && w == 600 && h == 1000) a.add_frame(rgba.data());
}

void save_png(const std::string& file) {
    stbi_write_png(file.c_str(), 600, 1000, 4, rgba.data(), 600 * 4);
}

// The intro of a cold start, to its end (the warning screen's wait is still).
void run_intro(BenchGame& bg, bool safe, Figures& out) {
    bg.start("flashes", RoomId::room_warning, safe);
    bool seen = false;
    for (int f = 0; f < 60 * 12; ++f) {
        bg.app->frame();
        const bool intro = bg.app->scene().exists<oIntro>();
        seen = seen || intro;
        if (seen && !intro) break;
        if (seen) analyse_frame(*bg.gfx, out.intro);
    }
}

// The frenzy: every skin's background for `seconds` each, taps every fourth frame.
void run_frenzy(BenchGame& bg, bool safe, int seconds, const std::string& png_dir, Figures& out) {
    bg.start("flashes", RoomId::room_game, safe);
    App& app = *bg.app;
    Game& g = app.game();
    for (int i = 0; i < 60; ++i) app.frame();
    for (auto& owned : g.meme) owned = 40;
    frenzy_tap(g, kStartTap, g.w / 2.0, g.h / 2.0);
    std::set<std::string> shot;
    const char* mode = safe ? "on" : "off";
    for (int skin = 0; skin < kSkins; ++skin) {
        g.skin = skin;
        for (int f = 0; f < 60 * seconds; ++f) {
            app.scene().one<oCamera>().madness = 4;
            if (f % 4 == 0) frenzy_tap(g, kFingerTap, 60 + (f * 37) % 480, 150 + (f * 53) % 700);
            app.frame();
            for (std::size_t k = 0; k < kKindCount; ++k)
                if (app.scene().count_kind(static_cast<Kind>(k))) out.kinds.insert(kKindNames[k]);
            analyse_frame(*bg.gfx, out.game);
            if (png_dir.empty()) continue;
            const oKrando* kr = app.scene().first<oKrando>();
            const oAnon* an = app.scene().first<oAnon>();
            const char* name = app.scene().exists<oYOLO>() ? "swag"
                               : kr && kr->t > 2.3         ? "krando"
                               : an && an->t < 5           ? "anonymous"
                                                           : nullptr;
            if (name && shot.insert(name).second) save_png(png_dir + "/" + name + "-" + mode + ".png");
        }
    }
    out.score = g.totalgot;
    out.clicks = g.totalclicks;
}

int worst(const Figures& f, bool red) {
    return std::max(red ? f.intro.worst_red() : f.intro.worst_general(),
                    red ? f.game.worst_red() : f.game.worst_general());
}

void print(const char* mode, const Figures& f) {
    std::printf("== reduced flashing %s: intro (%d frames)\n%s", mode, f.intro.frames(), f.intro.report().c_str());
    std::printf("== reduced flashing %s: frenzy (%d frames, a skin every %d s)\n%s", mode, f.game.frames(),
                f.game.frames() / 60 / kSkins, f.game.report().c_str());
    std::printf("== reduced flashing %s: scored %lld in %lld taps\n", mode, static_cast<long long>(f.score),
                static_cast<long long>(f.clicks));
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 6;
    std::string png_dir;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::clamp(std::atoi(argv[i + 1]), 1, 60);
        if (std::strcmp(argv[i], "--png") == 0) png_dir = argv[i + 1];
    }
    BenchGame bg;
    if (!bg.open_window("flashes", true)) return 1;
    bg.gfx->set_frame_capture(true);
    const FlashField field = phone_field(600);
    std::printf(
        "flashes: 10-degree field %d x %d px (a 65 mm wide phone screen at 300 mm); k flashes a second\n"
        "count when places flashing k times change a quarter of such a window at once in 2k frames\n",
        field.w, field.h);
    Figures off{FlashAnalyser(600, 1000, 60, field), FlashAnalyser(600, 1000, 60, field)};
    Figures on{FlashAnalyser(600, 1000, 60, field), FlashAnalyser(600, 1000, 60, field)};
    for (bool safe : {false, true}) {
        Figures& f = safe ? on : off;
        run_intro(bg, safe, f);
        run_frenzy(bg, safe, seconds, png_dir, f);
        print(safe ? "on" : "off", f);
    }
    std::string kinds;
    for (const std::string& k : off.kinds) kinds += " " + k;
    std::printf("kinds alive during the frenzy:%s\n", kinds.c_str());
    std::printf("scores %s: off %lld, on %lld\n", off.score == on.score && off.clicks == on.clicks ? "agree" : "DIFFER",
                static_cast<long long>(off.score), static_cast<long long>(on.score));
    std::printf("flash-safe: general %d/s, red %d/s (off: general %d/s, red %d/s)\n", worst(on, false), worst(on, true),
                worst(off, false), worst(off, true));
    return 0;
}
