// The eye's motion, step by step in the order a character's update runs it. Chances are rolled
// through Random::chance, which rounds a fractional n down (the rule used by the whole game).
#include "character/gaze.h"

#include <algorithm>
#include <cmath>

#include "character/character_fields.h"
#include "core/game.h"
#include "core/metrics.h"

namespace {
// NOTE: nerve comes from outside (the frenzy multiplier); a zero or negative one would divide
// by zero, so the eye then simply counts as still as the stillest expression.
constexpr double kStillest = 0.000001;
double nerve_of(const CharacterFields& c) {
    return std::max(c.nerve, kStillest);
}
}  // namespace

double saccade_odds(const CharacterFields& c, double t, MoveChance kind) {
    const double dx = (c.eyex - c.eyecx) / (c.eyel - c.eyer) * 2;
    const double dy = (c.eyey - c.eyecy) / (c.eyeu - c.eyed) * 2;
    const double d = std::max(5 * std::hypot(dx, dy), 1.0);
    const double n = 60 / nerve_of(c) / d;
    return kind == MoveChance::per_second && t > 0 ? n / t : n;
}

void eye_saccade(Game& g, CharacterFields& c, MoveChance kind) {
    const bool roll = g.rng.chance(saccade_odds(c, g.t, kind));
    if (!roll || c.eyept != 0 || std::hypot(c.eyexp - c.eyex, c.eyeyp - c.eyey) >= 1) return;
    c.eyept = g.rng.irandom(4) > 0 ? 1 : 0;
    c.eyexp = g.rng.random_range(c.eyer, c.eyel);
    c.eyeyp = g.rng.random_range(c.eyed, c.eyeu);
    if (g.rng.irandom(1) == 0) {
        c.eyexp = c.eyecx;
        c.eyeyp = c.eyecy;
    }
    if (std::hypot(c.eyexp - c.eyex, c.eyeyp - c.eyey) < 0.5) c.eyept = 0;
    if (c.eyept == 1) character_eye_moving_path(g, c);
}

// NOTE: a plan over no distance has no steps; the path simply stops there.
void character_eye_moving_path(Game& g, CharacterFields& c) {
    c.eyexps = c.eyexp;
    c.eyeyps = c.eyeyp;
    c.eyesteps = std::ceil(std::hypot(c.eyexps - c.eyex, c.eyeyps - c.eyey) / 5);
    if (c.eyesteps <= 0) {
        c.eyesteps = 0;
        c.eyexs = c.eyeys = 0;
        c.eyept = 0;
        return;
    }
    c.eyexs = (c.eyexps - c.eyex) / c.eyesteps;
    c.eyeys = (c.eyeyps - c.eyey) / c.eyesteps;
    c.eyestc = g.rng.random_range(0.05, 0.1) / nerve_of(c);
    c.eyest = c.eyestc;
}

void eye_follow_path(Game& g, CharacterFields& c) {
    if (c.eyept != 1) return;
    c.eyest -= g.t / 60;
    const double jx = g.rng.random_range(-0.4, 0.4);
    const double jy = g.rng.random_range(-0.4, 0.4);
    c.eyexp = c.eyexps - c.eyexs * (c.eyesteps - 1 + jx);
    c.eyeyp = c.eyeyps - c.eyeys * (c.eyesteps - 1 + jy);
    if (c.eyest > 0) return;
    c.eyesteps -= 1;
    if (c.eyesteps <= 1)
        c.eyept = 0;
    else if (g.rng.irandom(3) == 0)
        c.eyest = c.eyestc;
    else
        character_eye_moving_path(g, c);
}

void eye_tremor(Game& g, CharacterFields& c) {
    c.shiverx = g.rng.random_range(-1, 1) * (c.eyexp - c.eyex) / 1000;
    c.shivery = g.rng.random_range(-1, 1) * (c.eyeyp - c.eyey) / 1000;
}

void eye_ease(Game& g, CharacterFields& c) {
    const double gaze = std::min(g.t / 5, 1.0), pupil = std::min(g.t / 10, 1.0);
    c.eyex += (c.eyexp - c.eyex) * gaze;
    c.eyey += (c.eyeyp - c.eyey) * gaze;
    c.pupil_scale += (c.pupil_scalep - c.pupil_scale) * pupil;
    c.cats_eye += (c.cats_eyep - c.cats_eye) * pupil;
}

namespace {
// One step of a blinking lid from `at` towards -rest. NOTE: a step of 2 (30 fps) from an odd
// rest would jump from 1 to -1 over the closed frame, so a lid that crosses closed stops there
// for this update: every blink shows the eye shut.
double close_step(double at, double step, double rest) {
    const double next = std::max(at - step, -rest);
    return at > 0 && next < 0 ? 0 : next;
}
}  // namespace

void eye_lids(Game& g, CharacterFields& c) {
    const double t = g.t;
    if (c.blink == 1) {
        // NOTE: a lid whose rest position is 0 does not move, and until the next expression
        // lifts it the blink cannot end; both lids closing at once needs a rest above 0.
        const double h = std::max(c.eye_uplim, c.eye_botlim);
        const double up = h > 0 ? c.eye_uplim / h : 0, bot = h > 0 ? c.eye_botlim / h : 0;
        c.blinkun = close_step(c.blinkun, up * t, c.eye_uplim);
        c.blinkbn = close_step(c.blinkbn, bot * t, c.eye_botlim);
        if (c.blinkun == -c.eye_uplim && c.blinkbn == -c.eye_botlim) {
            c.blinkun = c.eye_uplim;
            c.blinkbn = c.eye_botlim;
            c.blink = 0;
            if (g.rng.chance(10)) {
                c.blinkl = 0;
                c.blink = 1;
            }
        }
    } else {
        c.blinkun = std::clamp(c.blinkun + std::clamp(c.eye_uplim - c.blinkun, -t, t), 0.0, 13.0);
        c.blinkbn = std::clamp(c.blinkbn + std::clamp(c.eye_botlim - c.blinkbn, -t, t), 0.0, 13.0);
    }
    if (over(c.blinkl, 2) && c.blink == 0 && g.rng.chance(100)) {
        c.blinkl = 0;
        c.blink = 1;
    }
    c.blinkl += t / 60;
}

void eye_motion(Game& g, CharacterFields& c, MoveChance kind) {
    eye_saccade(g, c, kind);
    eye_follow_path(g, c);
    eye_tremor(g, c);
    eye_ease(g, c);
    eye_lids(g, c);
}

void eye_to_centre(CharacterFields& c) {
    c.eyexp = c.eyecx;
    c.eyeyp = c.eyecy;
    c.eyept = 0;
}
