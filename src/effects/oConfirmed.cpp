// oConfirmed, its marks and the CONFIRM RIZADOZEZA trigger.
#include "effects/oConfirmed.h"

#include <algorithm>

#include "audio/cues.h"
#include "audio/oSound.h"
#include "core/game.h"
#include "effects/pinned_draw.h"
#include "frenzy/kit.h"
#include "frenzy/oBigText.h"
#include "frenzy/oMultiplier.h"

namespace {

// The common marks share the hue and saturation of #739F60 (on the 0..255 scale); their value varies.
struct HueSat {
    double h, s;
};
// For #739F60 the largest channel is green (159) and d is 63, so the sector is (96 - 115) / 63 + 2
// = 1.70, giving a hue of about 72 and a saturation of about 101.
HueSat hue_saturation(Colour c) {
    const double r = colour_r(c), gr = colour_g(c), b = colour_b(c);
    const double mx = std::max({r, gr, b}), mn = std::min({r, gr, b}), d = mx - mn;
    // Greys have no hue; returning here also keeps black from dividing by zero below.
    if (d == 0) return {0, 0};
    double sector = mx == r ? (gr - b) / d : mx == gr ? (b - r) / d + 2 : (r - gr) / d + 4;
    // Only the red branch can go negative, when blue exceeds green; adding 6 wraps it round the
    // colour circle.
    if (sector < 0) sector += 6;
    return {sector / 6 * 255, d / mx * 255};
}
constexpr Colour kMarkGreen = 0x739F60;
// Mark k lies at this depth minus k: over the captions, each new one over the earlier ones.
constexpr int kConfirmedMarkDepth = -21;

void mark(Game& g) {
    g.room().make<oIConfirmed>(g.rng.random(g.w), g.rng.random(g.h));
}

}  // namespace

// The first mark, sound and caption come at once; update() adds the later marks.
void oConfirmed::create(Game& g) {
    mark(g);
    snd = g.pf.audio.play(g.assets.sound("sndConfirmed"), false);
    big_text(g, "CONFIRMED||||||||||");
}

void oConfirmed::update(Game& g) {
    if (end_with_frenzy(g, *this)) return;
    l += g.t / 60;
    // After the 0.2 s pause the odds are 1 in 21 per update at a step of 1, a further wait of
    // about 0.35 s on average.
    if (l > 0.2 && g.rng.chance(20 / g.t)) {
        // snd holds one handle, so the old sound is stopped before its handle is overwritten;
        // destroy() could not reach it afterwards.
        stop_if_playing(g.pf.audio, snd);
        snd = g.pf.audio.play(g.assets.sound("sndConfirmed"), false);
        mark(g);
        l = 0;
    }
    t -= g.t / 60;
    if (t < 0) g.room().destroy(*this);
}

void oConfirmed::destroy(Game& g) {
    stop_if_playing(g.pf.audio, snd);
}

void oIConfirmed::create(Game& g) {
    // k sets both size and depth: the first mark gets a factor of 1.05 and depth -22, the
    // twentieth a factor of 2 and depth -41.
    const int k = g.room().count<oIConfirmed>();  // counting this one
    a = g.rng.random(360);
    s = g.rng.random_range(0.8, 1.2) * (1 + k / 20.0);
    depth = kConfirmedMarkDepth - k;
    if (g.rng.chance(10)) {
        i = &g.assets.sprite("sConfirmedRareMark");
        s *= 2;
        c = c_white;
    } else {
        i = &g.assets.sprite("sConfirmedMark");
        const HueSat green = hue_saturation(kMarkGreen);
        c = make_colour_hsv(green.h, green.s, g.rng.random_range(200, 255));
    }
    play_haptic(g, haptic_fx::confirm_mark);
}

void oIConfirmed::draw(Game& g) {
    // Marks have no clock of their own; the absence of their oConfirmed is what removes them.
    if (!g.room().exists<oConfirmed>()) {
        g.room().destroy(*this);
        return;
    }
    draw_pinned(g, *i, 0, x, y, 2 * g.s * s, 2 * g.s * s, a, c);
}

void start_confirmed(Game& g) {
    oSound& director = g.room().one<oSound>();
    director.stop_slots(g);
    stop_if_playing(g.pf.audio, director.scream);
    g.room().make<oConfirmed>(0, 0);
    ZOQ_mult(g, "CONFIRMED", 7, 9);
}
