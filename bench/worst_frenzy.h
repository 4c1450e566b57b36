// The worst frenzy the benchmarks can script, shared by bench/frame and its browser twin
// (bench/web-frame): madness 4, every meme owned ten times so each effect's trigger keeps firing,
// the ray burst and the post pass held on, and four fingers tapping ten times a second each.
#pragma once
#include "core/startup/app.h"
#include "frenzy/frenzy_tap.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oZOQ.h"

// Frames before a case is measured: the effects come in and the pools fill.
inline constexpr int kBenchSettle = 480;

inline void start_worst_frenzy(Game& g) {
    for (auto& owned : g.meme) owned = 10;
    frenzy_tap(g, kStartTap, g.w / 2.0, g.h / 2.0);
    ZOQ_mult(g, "BENCH", 1e9, 60);
}

// Before each frame: frenzy mode renewed, madness 4, burst and post on, the four fingers' taps.
inline void hold_worst_frenzy(App& app, int frame) {
    Game& g = app.game();
    oZOQ& z = app.scene().one<oZOQ>();
    z.timer = 120;
    app.scene().one<oCamera>().madness = 4;
    z.membgt = 3;
    z.membgpt = 10;
    for (int finger = 0; finger < 4; ++finger)
        if ((frame + finger * 2) % 6 == 0)  // ten taps a second each, the fingers out of step
            frenzy_tap(g, kFingerTap, 120.0 + 120 * finger, 300.0 + 97 * ((frame / 6 + finger) % 5));
}

// Lets the frenzy end and everything of it leave, so a later case starts calm.
inline void end_worst_frenzy(App& app) {
    app.scene().one<oZOQ>().timer = 0;
    for (int i = 0; i < 200; ++i) app.frame();
}
