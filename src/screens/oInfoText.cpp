// oInfoText: caption choice, flight along its direction, and its end with its age or its pages.
#include "screens/oInfoText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game.h"
#include "screens/oUI.h"

// Counting stops at the first empty text, so a group must fill its slots from the front and hold
// at least one. With two texts the count is 2 and the pick is index 0 or 1.
std::string_view pick_caption(Random& rng, int group) {
    const auto& texts = kCaptionGroups[static_cast<std::size_t>(std::clamp(group, 0, 12))];
    int count = 0;
    while (count < 3 && !texts[static_cast<std::size_t>(count)].empty()) ++count;
    return texts[static_cast<std::size_t>(rng.irandom(count - 1))];
}

void oInfoText::create(Game& g) {
    t = pick_caption(g.rng, static_cast<int>(g.rng.irandom(12)));
    a = 0;
    d = g.rng.random_range(0, 360);
}

void oInfoText::update(Game& g) {
    a += g.t / 120;
    const double r = d * std::numbers::pi / 180;
    // Screen y grows downward, hence the minus below: at direction 90 and age 1 the caption sits
    // 0.4 of the height above its centre.
    x = 0.4 * g.w * a * std::cos(r);
    y = -0.4 * g.h * a * std::sin(r);
    const oUI* ui = g.room().first<oUI>();
    if (a > 1 || !ui || (ui->info == 0 && ui->t == 0)) g.room().destroy(*this);
}

void draw_info_texts(Game& g, double cx, double cy, double kx, double ky, double size, double alpha) {
    Renderer& gfx = g.pf.gfx;
    g.room().each<oInfoText>([&](const oInfoText& c) {
        const double k = size * c.a;
        // Opacity stays full until age 0.5, is half at 0.75 and reaches zero at 1.
        gfx.draw_text(*g.ZOQfont, cx + c.x * kx, cy + c.y * ky, c.t, k, k, 10 * std::sin(10 * c.a),
                      make_colour_hsv(1000 * c.a, 255, 255), std::min(1.0, 2 * (1 - c.a)) * alpha, HAlign::centre,
                      VAlign::middle);
    });
}
