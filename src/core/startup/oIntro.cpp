// oIntro: the countdown, the update (clock, gaze keyframes, fade, shrinking eye, shake, sound
// gain), the world draw from back to front, the post pass in the overlay and the hand-over.
#include "core/startup/oIntro.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/character_draw.h"
#include "character/gaze.h"
#include "core/game.h"
#include "core/metrics.h"
#include "core/startup/oWarning.h"
#include "core/startup/rooms.h"
#include "frenzy/oZOQ.h"

namespace {

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

void oIntro::create(Game& g) {
    s = 6 * g.s;
    alarm_frames[0] = 30;
    eye.eyel = 30, eye.eyer = -30, eye.eyeu = 20, eye.eyed = -20;
    eye.nerve = 10;
    eye.iris_uv_scale = 0.35, eye.pupil_uv_scale = 0.09;
    eye.pupil_scale = eye.pupil_scalep = 1;
    eye.cats_eye = eye.cats_eyep = 1;  // a round pupil throughout
    eye.pupil_texture = 7;
    eye.pupil_shadow = 1;
    x = g.w / 2.0, y = g.h / 2.0;
    if (g.warning != 1) prefetch_game_art(g);  // the intro leads straight to the game
}

void oIntro::alarm(Game& g, int) {
    tt = 1;
    if (g.sound != 1) return;
    snd = g.pf.audio.play(g.assets.sound("sndIntro"), false);
    g.pf.audio.set_gain(snd, std::max(0.0, 1 - black));  // a fade already running holds it down
}

void oIntro::gaze(Game& g) {
    while (eyestep < int(kIntroGaze.size()) && t > kIntroGaze[std::size_t(eyestep)].clock) {
        const IntroKeyframe& k = kIntroGaze[std::size_t(eyestep)];
        eye.eyexp = k.x, eye.eyeyp = k.y;
        eye.eyept = 0;
        ++eyestep;
    }
    // NOTE: the eye stays where the keyframes send it until the last one; then it roams.
    if (eyestep == int(kIntroGaze.size())) eye_saccade(g, eye, MoveChance::per_second);
    eye_follow_path(g, eye);
    eye_tremor(g, eye);
    eye_ease(g, eye);
}

void oIntro::update(Game& g) {
    g.t = dt(g);
    const double step = g.t;
    if (tt == 1) t += step / 60;
    gaze(g);
    if (black == 0 && (t > kIntroFadeStart || g.pf.input.pointer[0].pressed)) black = 0.01;
    if (black > 0) black += step / 60;
    if (t > 2.125) {
        eye.pupil_scalep = 2.5;
        s += (3.5 * g.s - s) / 5 * step;
    }
    s = std::clamp(s, 3.5 * g.s, 6 * g.s);
    if (t > 2.6) {
        ashad = 1;
        mad += step / 60;
    }
    mad = std::min(mad, 0.8);
    double jx = g.rng.random_range(-mad, mad) * 30 * g.s;
    double jy = g.rng.random_range(-mad, mad) * 30 * g.s;
    // NOTE: reduced flashing keeps the shake but lets the eye glide between its jolts.
    if (g.flash_safe) jx = shake_x.step(jx, step, kIntroSafeJolt), jy = shake_y.step(jy, step, kIntroSafeJolt);
    x = g.w / 2.0 + jx;
    y = g.h / 2.0 + jy;
    if (snd && g.pf.audio.is_playing(snd)) g.pf.audio.set_gain(snd, std::max(0.0, 1 - black));
    // NOTE: the pass presents the frame itself, so the platform's presentation stops before the
    // world is drawn.
    g.pf.gfx.set_auto_present(ashad == 0);
    if (black > 1) g.room().destroy(*this);
}

// The parts of the picture overshoot toward 1.2 in their 0.2-second windows, then settle to 1;
// the triangle pieces straighten from 2.5 s on.
void oIntro::pop_in(Game& g) {
    for (int i = 0; i < 3; ++i) {
        double& ci = c[std::size_t(i)];
        if (t > 2.2 + 0.1 * i && t < 2.4 + 0.1 * i) ci += (1.2 - ci) / 5 * g.t;
        if (t >= 2.4 + 0.1 * i) ci += (1 - ci) / 20 * g.t;
        ci = std::clamp(ci, 0.0, 1.2);
    }
    if (t >= 2.5) d[2] += (1 - d[2]) / 20 * g.t;
    d[2] = clamp01(d[2]);
}

void oIntro::draw_eye_and_lids(Game& g, double ss) {
    Renderer& gfx = g.pf.gfx;
    Assets& a = g.assets;
    gfx.draw_sprite(a.sprite("sEyeHDRI"), 0, x, y, ss, ss);
    gfx.set_blend(Blend::multiply);
    gfx.set_shader(gfx.shader(kShaderEye));
    set_eye_uniforms(g, eye);
    gfx.draw_sprite(a.sprite("sEyeball"), 0, x, y, s, s);
    gfx.set_blend(Blend::normal);
    gfx.set_shader(-1);
    const int n = std::clamp(static_cast<int>(std::floor((t - 0.1) * 120)), 0, 13);
    const double k = s / 2;
    draw_lid_shadows(g, x, y, k, n, n);
    if (t < 0.21)
        for (const char* lid : {"sRizadozezaTopLid", "sRizadozezaBotLid"})
            for (const double side : {1.0, -1.0}) gfx.draw_sprite(a.sprite(lid), n, x, y, side * k, k, 0, c_black);
}

void oIntro::draw(Game& g) {
    Renderer& gfx = g.pf.gfx;
    Assets& a = g.assets;
    const Sprite& intro = a.sprite("sIntro");
    const double W = g.w, H = g.h, gs = g.s;
    const Colour w1 = merge_colour(c_black, c_white, clamp01((t - 2) * 8));
    const Colour w2 = merge_colour(c_black, c_white, clamp01((t - 2.125) * 8));
    const double ss = sphere_scale(g, s);

    gfx.draw_sprite(intro, 8, W / 2, H / 2, H / 398, H / 398, 0, w2);
    gfx.set_blend(Blend::add);
    const bool flicker = g.rng.chance(2);
    const double flick = flicker ? g.rng.random_range(0.4, 0.8) : 0;
    if (g.flash_safe) {
        glow += (flick - glow) * std::min(1.0, g.t / 30);
        gfx.draw_rectangle(0, 0, W, H, w2, glow);
    } else if (flicker) {
        gfx.draw_rectangle(0, 0, W, H, w2, flick);
    }
    const double shimmer = 0.4 + g.rng.random(0.2);
    gfx.draw_sprite(intro, 7, W / 2, H / 2, 13 * gs * c[0], 13 * gs * c[0], t * 30, c_white,
                    g.flash_safe ? 0.5 : shimmer);
    gfx.set_blend(Blend::normal);
    for (const int part : {10, 9}) {
        const double k = c[part == 10 ? 2 : 1];
        const double px = W / 2 + g.rng.random_range(-mad, mad) * 10 * gs;
        const double py = H * (0.5 + 0.3 * k) + g.rng.random_range(-mad, mad) * 10 * gs;
        gfx.draw_sprite(intro, part, px, py, k * gs * H / W, k * gs * H / W);
    }
    pop_in(g);
    for (int i = 0; i < 6; ++i) {
        const double cj = c[std::size_t(2 - i / 2)], sigma = i % 2 == 1 ? 1 : -1;
        gfx.draw_sprite(intro, i, x - sigma * cj, y, ss * cj, ss * cj, (1 - d[2]) * (2 - i / 2) * sigma * 10, w1);
    }
    draw_eye_and_lids(g, ss);
    gfx.draw_sprite(intro, 6, x, y, ss, ss, 0, w1);
    gfx.draw_sprite(a.sprite("sPsyBack5"), 2, W / 2, H / 2, W / 198, H / 198, 0, 0x440000, clamp01((t - 2.125) * 8));
    gfx.draw_rectangle(0, 0, W, H, c_black, std::min(black, 1.0));
}

// The shake's colour split: the finished frame through the post program, in a new direction each
// frame, drawn apart by up to mad / 25 of the frame.
void oIntro::overlay(Game& g) {
    if (ashad != 1) return;
    Renderer& gfx = g.pf.gfx;
    const double m = mad / 25, pick = g.rng.random(360) * std::numbers::pi / 180;
    const double a = g.flash_safe ? split_a.step(pick, g.t) : pick;
    gfx.set_shader(gfx.shader(kPostfx));
    gfx.set_uniform("sat", 1.0f);
    gfx.set_uniform("xs", float(m * std::cos(a)));
    gfx.set_uniform("ys", float(-m * std::sin(a)));
    gfx.set_alpha_blend(false);
    gfx.draw_world_frame(0, 0);
    gfx.set_alpha_blend(true);
    gfx.set_shader(-1);
}

void oIntro::destroy(Game& g) {
    g.pf.gfx.set_auto_present(true);
    if (snd) g.pf.audio.stop(snd);
    // NOTE: the scene's own teardown also destroys the intro; only a live room_warning hands over.
    Scene* sc = g.scene;
    if (!sc || sc->id() != RoomId::room_warning || sc->pending_switch() != RoomId::none) return;
    if (g.warning == 1)
        sc->make<oWarning>(0, 0);
    else
        sc->request_switch(RoomId::room_game);
}
