// oBigText: reveal steps, the closing countdown and the outlined drawing.
#include "frenzy/oBigText.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/flash_safe.h"
#include "core/game.h"
#include "core/metrics.h"
#include "frenzy/oZOQ.h"

// Plays a caption piece by piece: big_text makes the entity and then hands it the text, overlay
// keeps time and draws, and reveal moves the next piece from text into cext and visible. When text
// is used up, closing starts the countdown that ends the entity.
void oBigText::create(Game&) {
    cext = "|";
    visible.clear();
    l = 0;
    t = 1;
    depth = kBigTextDepth;
}

void oBigText::reveal() {
    // cext holds the leading "|" plus every character copied so far.
    std::size_t next = cext.size() - 1;
    // For "AB|C" the first step leaves cext as "|AB|", size 4, so the second starts at index 3,
    // the "C".
    while (next < text.size()) {
        const char c = text[next++];
        cext += c;
        if (c == '|') return;
        visible += c;
    }
    // A text ending in "|" gets here one step later, since the marker returns first.
    closing = true;
}

void oBigText::overlay(Game& g) {
    l += g.t / 60;
    if (reached(l, 0.3)) {
        reveal();
        l = 0;
    }
    const oZOQ& z = g.room().one<oZOQ>();
    const std::string_view out = visible;
    if (!out.empty()) {
        Renderer& gfx = g.pf.gfx;
        if (size <= 0) size = big_text_scale(g, text);
        const double off = 10 * g.s;
        const double cx = g.w / 2.0, cy = g.h / 2.0;
        const double hue = 2.1 * colour_pace(g.flash_safe) * z.hue;
        const Colour rim = make_colour_hsv(-hue, 255, 255);
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            gfx.draw_text(*g.fontImpact, cx + off * std::cos(a), cy - off * std::sin(a), out, size, size, 0.1, rim, 1,
                          HAlign::centre, VAlign::middle);
        }
        gfx.draw_text(*g.fontImpact, cx, cy, out, size, size, 0.1, make_colour_hsv(hue, 255, 255), 1, HAlign::centre,
                      VAlign::middle);
    }
    if (closing) t -= g.t / 60;
    if (under(t, 0) || z.ZOQ == 0) g.room().destroy(*this);
}

double big_text_scale(Game& g, std::string_view text) {
    InlineText<kBigTextMax> shown;
    for (const char c : text)
        if (c != '|') shown += c;
    // With g.w 1000 and g.s 1 the room is 880: a width of 200 keeps scale 4, a width of 300 gets
    // 880 / 300, about 2.93.
    const double widest = g.pf.gfx.text_width(*g.fontImpact, shown), room = 0.9 * g.w - 2 * 10 * g.s;
    const double full = 4 * g.s;
    return widest * full <= room || widest <= 0 ? full : room / widest;
}

void big_text(Game& g, std::string_view text) {
    if (g.room().exists<oBigText>()) return;
    g.room().make<oBigText>(0, 0).text = text;
}
