// oScore: set up on creation; flies, fades and ends in its world draw.
#include "frenzy/oScore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/flash_safe.h"
#include "core/game.h"
#include "frenzy/oZOQ.h"

// The multiplier is read once at creation and fixes both the size and the number shown, so later
// changes leave a flying pop-up as it is. Each draw paints first and only then moves and ages it.
// The check for the end of frenzy mode therefore comes after one last picture.
void oScore::create(Game& g) {
    const double mult = g.room().one<oZOQ>().mult;
    // Size grows with the base-16 logarithm: about 2 at mult 1, 3 at 16 and 4 at 256. The 0.1
    // keeps the logarithm finite at mult 0.
    scale = 2 + std::log(mult + 0.1) / std::log(16.0);
    scale_change = scale / 4;
    angle = static_cast<double>(g.rng.irandom_range(-30, 30));
    angle_change = 10;
    hue = static_cast<double>(g.rng.irandom(255));
    s = g.rng.random(2 * std::numbers::pi);
    xd = g.rng.random_range(g.w / 2.0, 1.5 * g.w);
    yd = g.rng.random_range(g.h / 2.0, 1.5 * g.h);
    a = 2;
    text = "+" + std::to_string(std::llround(mult));
    depth = -10;
}

void oScore::draw(Game& g) {
    const double pace = colour_pace(g.flash_safe), calm = motion_pace(g.flash_safe);
    hue += 4 * g.t * pace;
    const double sway = calm * s;
    const double size = g.s * (scale + std::cos(sway) * scale_change);
    const Colour tint = make_colour_hsv(hue, std::abs(std::sin(2.3 * pace * s)) * 255, 255);
    g.pf.gfx.draw_text(*g.ZOQfont, x, y, text, size, size, angle + std::sin(sway) * angle_change, tint,
                       std::min(a, 1.0), HAlign::centre, VAlign::middle);
    s += g.t / 4;
    if (g.room().one<oZOQ>().ZOQ == 0) {
        g.room().destroy(*this);
        return;
    }
    x += (xd - x) / 10 * g.t * calm;
    y += (yd - y) / 10 * g.t * calm;
    a -= g.t / 60;
    if (a <= 0) g.room().destroy(*this);
}
