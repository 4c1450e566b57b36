// oText and put_text: a caption waits, then travels the text path relative to its start point.
// NOTE: the path motion is kept here rather than in the runtime's path phase, whose positions
// are absolute; a caption's path is offset to the point where it stood when it showed.
#include "frenzy/oText.h"

#include <cmath>
#include <numbers>

#include "core/flash_safe.h"
#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/captions.h"
#include "frenzy/oZOQ.h"

// Runs flying captions from batch to end: put_text picks texts and places, ZOQ_text makes each
// entity and fills its fields, and draw does the rest, counting down the delay, moving along the
// shared path and destroying the caption when its time or frenzy mode is over.
void oText::create(Game& g) {
    hue = static_cast<double>(g.rng.irandom(255));
    s = g.rng.random(2 * std::numbers::pi);
    st = 0;
    depth = kTextDepth;
}

void oText::draw(Game& g) {
    hue += 4 * g.t * colour_pace(g.flash_safe);
    if (under(d, 0)) {
        const Path& path = g.pathText;
        const auto [p0x, p0y] = path.point_at(0);
        if (!st) {
            st = 1;
            // The start point is stored once, because x and y are overwritten from it on every
            // later frame.
            ox = x;
            oy = y;
            pp = 0;
            pspd = 30 * g.t * g.s * motion_pace(g.flash_safe);
        } else if (path.length > 0) {
            // pp is a share of the whole path, so the pixel speed is divided by the length; a path
            // of zero length leaves the caption in place.
            pp += pspd / path.length;
            // Keeps only the fraction, so 1.02 becomes 0.02 and the caption goes round again.
            pp -= std::floor(pp);
        }
        const auto [px, py] = path.point_at(pp);
        // Subtracting the path's own start makes the offset zero at pp 0, so the caption appears
        // exactly where it was placed.
        x = ox + px - p0x;
        y = oy + py - p0y;
        const double sway = motion_pace(g.flash_safe) * s;
        const double size = g.s * (scale + std::cos(sway) * scale_change);
        g.pf.gfx.draw_text(*g.ZOQfont, x, y, text, size, size, angle + std::sin(sway) * angle_change,
                           make_colour_hsv(hue, 255, 255), 1, HAlign::centre, VAlign::middle);
    }
    s += g.t / 4;
    if (g.room().one<oZOQ>().ZOQ == 0 || at_most(dist, 0)) {
        g.room().destroy(*this);
        return;
    }
    d -= g.t / 60;
    // dist waits for d, so the delay takes nothing from the time on show: with d 1 and dist 2 the
    // caption ends after about 3 seconds.
    if (under(d, 0)) dist -= g.t / 60;
}

oText& ZOQ_text(Game& g, std::string_view text, double x, double y, double dist, double scale, double scale_change,
                double angle, double angle_change, double d) {
    oText& e = g.room().make<oText>(x, y);
    e.text = text;
    e.dist = dist;
    e.scale = scale;
    e.scale_change = scale_change;
    e.angle = angle;
    e.angle_change = angle_change;
    e.d = d;
    return e;
}

void put_text(Game& g, int category) {
    if (category < 0 || category >= static_cast<int>(captions::kCategories.size())) return;
    const captions::List list = captions::kCategories[static_cast<std::size_t>(category)];
    // An empty list has no last index to pick from.
    if (list.empty()) return;
    const auto n = g.rng.irandom_range(2, 4);
    for (std::int64_t i = 0; i < n; ++i) {
        const auto pick = static_cast<std::size_t>(g.rng.irandom(static_cast<double>(list.size() - 1)));
        const double x = g.rng.random_range(g.w / 2.0, 1.5 * g.w);
        const double y = g.rng.random_range(g.h / 2.0, 1.5 * g.h);
        const double scale = g.rng.random_range(2, 2.5);
        const auto angle = static_cast<double>(g.rng.irandom_range(-30, 30));
        ZOQ_text(g, list[pick], x, y, 2, scale, 0, angle, 5, static_cast<double>(i) / 2);
    }
}
