// oCamera's world draw: the fire and crack props and the rifle, wow and guns sequences. Each
// sequence is a counter advancing 30 per second from its start to its resting value; its moments
// (the wow, the rifle shot) pass without effect once frenzy mode is off. Every picture stands at
// a fixed screen place, drawn at the world point under it and turned against the camera.
#include <algorithm>
#include <cmath>

#include "audio/cues.h"
#include "core/game.h"
#include "core/metrics.h"
#include "effects/oKrando.h"
#include "frenzy/frenzy_tap.h"
#include "frenzy/kit.h"
#include "frenzy/oCamera.h"
#include "frenzy/oMultiplier.h"
#include "frenzy/oText.h"
#include "frenzy/oUpdates.h"
#include "frenzy/oZOQ.h"

int guns_frame(double gn) {
    const int f = static_cast<int>(std::floor(gn));
    if (f < 0 || f >= 90) return -1;
    if (f <= 44) return f;
    if (f <= 81) return f - 37;
    return 89 - f;
}

bool oCamera::start_rifle(Game& g) {
    if (rn < 100) return false;
    rn = -30;
    rs = 0;
    ohbaby = g.pf.audio.play(g.assets.sound("sndOhBabyItsTripple"), false);
    return true;
}

bool oCamera::start_wow(Game&) {
    if (wn <= 90) return false;
    wn = 0;
    ws = 0;
    return true;
}

bool oCamera::start_guns(Game& g) {
    if (gn <= 90) return false;
    gn = 0;
    gs = 0;
    shooting = g.pf.audio.play(g.assets.sound("sndGuns"), false);
    crosses = 0;
    if (g.haptic == 1) g.pf.services.haptics.play(haptic_fx::guns_start);
    return true;
}

void oCamera::draw(Game& g) {
    if (persistence < 1) g.pf.gfx.set_persistence(persistence);  // this frame's; the next draw sets it again
    const ScreenPin bottom = pin_to_screen(g, g.w / 2.0, g.h);
    const double rot = bottom.angle;
    if (g.room().count_kind(Kind::oDoritos) > 0) {
        const double sc = g.w / 119.0;
        g.pf.gfx.draw_sprite(g.assets.sprite("sFire"), std::floor(fn), bottom.x, bottom.y, sc, sc, rot);
        fn += g.t / 2;
    }
    wow_moment(g);
    if (gn > 90 && gs == 0) {
        g.pf.services.haptics.stop_all();
        gs = 1;
    }
    guns_picture(g, bottom);
    guns_taps(g);
    rifle_picture(g, rot);
    if (rn < 100) rn += g.t / 2;
    if (wn < 91) wn += g.t / 2;
    if (gn < 91) gn += g.t / 2;
    rifle_shot(g);
    crack(g, rot);
    if (!frenzy_on(g)) rest_sequences(g);
}

double oCamera::wow_after_draw(Game& g) const {
    if (!frenzy_on(g)) return 100;  // draw() rests every sequence
    return wn < 91 ? wn + g.t / 2 : wn;
}

void oCamera::wow_moment(Game& g) {
    if (wn <= 35 || ws != 0) return;
    if (frenzy_on(g)) {
        wowsay = g.pf.audio.play(g.assets.sound("sndWow"), false);
        ZOQ_mult(g, "WOW EFFECT", 6, 2);
        put_text(g, 3);
    }
    ws = 1;
}

void oCamera::guns_picture(Game& g, const ScreenPin& at) {
    const int f = guns_frame(gn);
    if (f < 0) return;
    const double sc = g.w / 240.0;
    g.pf.gfx.draw_sprite(g.assets.sprite("sGuns"), f, at.x, at.y, sc, sc, at.angle);
}

// NOTE: the due count stays below 20 x guns, so a sequence makes one tap fewer than that.
void oCamera::guns_taps(Game& g) {
    if (!(gn > 7 && gn < 90)) return;
    const double due = (gn - 7) / 83 * 20 * g.room().one<oUpdates>().guns;
    const int h = static_cast<int>(std::floor(due - crosses));
    if (h <= 0) return;
    crosses += h;
    for (int i = 0; i < h; ++i) {
        const auto cx = static_cast<double>(g.rng.irandom(g.w));
        const auto cy = static_cast<double>(g.rng.irandom(g.h));
        frenzy_tap(g, kGunsTap, cx, cy);
    }
}

void oCamera::rifle_picture(Game& g, double rot) {
    if (rn > 66) return;
    Renderer& gfx = g.pf.gfx;
    if (rn >= 12 && rn <= 24) {
        const double sc = g.w / 239.0;
        const ScreenPin c = pin_to_screen(g, g.w / 2.0, g.h / 2.0);
        gfx.draw_sprite(g.assets.sprite("sScope"), 0, c.x, c.y, sc, sc, rot);
        return;
    }
    const double f = rn < 12 ? std::max(0.0, std::floor(rn)) : std::max(0.0, 36 - std::floor(rn));
    const double d = std::max(0.0, std::abs(18 - rn) - 18) / 3 * 80 * g.s;
    const double ox = g.w / 2.0, oy = g.h + d;
    gfx.draw_sprite(g.assets.sprite("sRifle"), f, guixy2x(g, ox, oy), guixy2y(g, ox, oy), 4 * g.s, 4 * g.s, rot);
}

void oCamera::rifle_shot(Game& g) {
    if (rn <= 20 || rs != 0) return;
    if (frenzy_on(g)) {
        g.pf.audio.play(g.assets.sound("sndRifleShoot"), false);
        put_text(g, 1);
        ZOQ_mult(g, "QUICKSCOPE", 8, 3);
        if (g.haptic == 1) custom_haptic(g, haptic_fx::rifle_shot, 0.5);
    }
    rs = 1;
}

void oCamera::crack(Game& g, double rot) {
    const oKrando* k = g.room().first<oKrando>();
    if (!k || k->t < 2) return;
    const Sprite& spr = g.assets.sprite("sCrack");
    const ScreenPin c = pin_to_screen(g, g.w / 2.0, g.h / 2.0);
    g.pf.gfx.draw_sprite(spr, 0, c.x, c.y, static_cast<double>(g.w) / spr.w + 0.01,
                         static_cast<double>(g.h) / spr.h + 0.01, rot);
}

// NOTE: the cut-short moments are marked done too, so a sequence cancelled by the end of frenzy
// mode cannot fire its shot or wow in a frenzy that starts in the very next frame.
void oCamera::rest_sequences(Game& g) {
    Audio& audio = g.pf.audio;
    stop_if_playing(audio, ohbaby);
    stop_if_playing(audio, wowsay);
    stop_if_playing(audio, shooting);
    stop_if_playing(audio, mdew);
    rn = wn = gn = 100;
    rs = ws = 1;
}
