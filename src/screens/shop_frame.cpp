// The shop frame both pages share: the slide in and out, the back button, drag, fling and wheel
// scrolling with its clamp, and the drawing order of rows, gaps, header, score bar and back button.
#include "screens/shop_frame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/formats.h"
#include "core/game.h"
#include "core/metrics.h"
#include "economy/analytics.h"
#include "frenzy/oCross.h"
#include "screens/layout.h"
#include "screens/oDiscount.h"
#include "screens/oUI.h"

// Runs the shop from one slide value, oUI's t: its first unit brings in the header and back
// button, and each further unit one more row, while closing runs the same path backwards. motion
// updates t and, through drag, the scroll offset; draw then places the parts from both, using the
// sizes in shop_metrics. storewas keeps the page number after store drops to 0, so a closing page
// still has its rows. Drawing also takes input, because MemesPage::row answers purchases as it
// draws.
ShopMetrics shop_metrics(Game& g, int page) {
    ShopMetrics m;
    const Sprite& bg = g.assets.sprite("sStoreBG");
    const Sprite& back = g.assets.sprite("sBackButton");
    m.head = g.assets.sprite("sStoreHeader").h;
    m.elem = bg.h;
    m.p = m.elem + m.space;
    // With elem at 200 this is 100 art pixels for memes and 60 for skins.
    m.scorebar = m.elem / 2 * (1 - 0.4 * page);
    m.sd = g.w / 540.0;
    m.sl = g.w / static_cast<double>(bg.w);
    m.b = g.w / 3.0 / back.w;
    m.B = back.h * m.b;
    return m;
}

double shop_header_bottom(const ShopMetrics& m, double t) {
    return sim(std::clamp(t, 0.0, 1.0)) * (m.head + m.scorebar) * m.sd;
}

// Counts row pitches from the start of the list to the bottom of the screen, scrolled part
// included. With 800 pixels below the header, 150 scrolled away and a pitch of 100 the result is
// 9.5, rounded up to 10, so rows further down take no time to leave.
double ShopFrame::closing_start(Game& g, const oUI& ui) const {
    const ShopMetrics m = shop_metrics(g, 0);
    return std::ceil((g.h - (m.head + m.elem / 2) * m.sl + ui.story) / (m.p * m.sl));
}

void ShopFrame::motion(Game& g, oUI& ui) {
    if (ui.store > 0) storewas = ui.store;
    const int rows = storewas == 2 ? skins : storewas == 1 ? memes : 0;
    double& t = ui.t;
    if (ui.store == 0) {
        const ShopMetrics m = shop_metrics(g, 0);
        t -= g.t / 5;
        // Rows scrolled out above the header are skipped: the header starts leaving at once.
        if (t < std::ceil(ui.story / (m.p * m.sl)) && t > 1) t = 1;
        if (t < 0) t = 0;
    } else {
        t += g.t / 5;
    }
    drag(g, ui, rows);
    // The last meme row, 14, is fully in at t = 16, which is this cap; without it t would grow for
    // as long as the shop stays open. It follows drag because a back press there sets t anew.
    t = std::min(t, memes + 1.0);
}

void ShopFrame::drag(Game& g, oUI& ui, int rows) {
    const ShopMetrics m = shop_metrics(g, std::max(storewas - 1, 0));
    const Pointer& p0 = g.pf.input.pointer[0];
    if (p0.pressed && p0.y > (m.elem / 2 + m.head) * m.sl) {
        // A press in this corner starts no drag, even while the button itself ignores it.
        if (p0.x < g.w / 3.0 && p0.y > g.h - m.B) {
            if (ui.t > 1 && ui.store != 0) {
                ui.store = 0;
                send_screen(g, Screen::main_screen);
                ui.t = closing_start(g, ui);
                make_tap_cross(g, p0.x, p0.y);
            }
        } else {
            scroll = 1;
            // Starting at the press point keeps the list from jumping by the distance to the
            // previous touch.
            prevy = p0.y;
        }
    }
    double& story = ui.story;
    if (p0.held && scroll == 1) {
        sspd = p0.y - prevy;
        story -= sspd;
        // A finger going from 500 up to 480 gives -20 and scrolls the list on by 20; dividing
        // afterwards leaves a speed per frame step for the fling.
        sspd /= g.t;
        prevy = p0.y;
    } else if (g.pf.input.wheel != 0 && ui.store != 0) {
        // The desktop's wheel: a notch is a drag of a third of a row (about 100 pixels in the
        // 600-wide window); it stops a fling, as a finger would.
        story -= g.pf.input.wheel * m.p * m.sl / 3;
        sspd = 0;
        scroll = 0;
    } else {
        // NOTE: a fling moves the list by sspd pixels each frame, not scaled by the frame step.
        story -= sspd;
        // Friction takes 2 per frame step: at g.t = 1 a fling of 10 moves 10, 8, 6, 4 and 2
        // pixels, then stops. Ending at 0 keeps it from reversing.
        sspd = std::abs(sspd) > 2 * g.t ? sspd - std::copysign(2 * g.t, sspd) : 0;
        scroll = 0;
    }
    // With 15 rows of 100 pixels and 800 visible, list is 700; the extra m.B lets the last row
    // scroll clear of the back button.
    const double list = rows * m.p * m.sl - (g.h - (m.head + m.elem / 2) * m.sl);
    story = std::clamp(story, 0.0, std::max(0.0, list) + m.B);
}

namespace {
// Row i moves while t goes from i + 1 to i + 2: at t = 3.5 rows 0 and 1 are in place and row 2 is
// on its way.
double row_slide(double t, int i) {
    return sim(std::clamp(t - i - 1, 0.0, 1.0));
}
// MemesPage::row repeats this condition to withhold the title, so the two must change together.
bool secret_row(const Game& g, int page, int i) {
    return page == 0 && i == 14 && g.meme[14] == 0;
}
}  // namespace

void ShopFrame::draw(Game& g, oUI& ui) {
    const int page = storewas - 1, rows = storewas == 2 ? skins : memes;
    n += g.t / 2;
    if (g.rng.chance(30 / g.t)) g.room().make<oDiscount>(0, 0);
    g.pf.gfx.draw_rectangle(0, 0, g.w, g.h, c_black, std::min(ui.t / 2, 0.5));
    // Rows go before the header so that it covers those scrolled up under it.
    draw_rows(g, ui, page, rows, -ui.story);
    draw_header(g, ui, page);
}

void ShopFrame::draw_rows(Game& g, oUI& ui, int page, int rows, double shift) {
    const double t = ui.t;
    Renderer& gfx = g.pf.gfx;
    const ShopMetrics m = shop_metrics(g, page);
    const Sprite& art = g.assets.sprite(page == 0 ? 19 : 20);
    const Sprite& button = g.assets.sprite("sStoreButton");
    auto top = [&](int i) { return m.row_top(i, -shift); };
    for (int i = 0; i < rows; ++i) {
        const double hi = row_slide(t, i), x = (hi - 1) * g.w, y = top(i);
        if (secret_row(g, page, i)) {
            gfx.draw_sprite(art, 15, x, y, m.sd, m.sd);
            gfx.draw_sprite(g.assets.sprite("sTopSecret"), 0, (hi - 2.0 / 3) * g.w, y + 0.5 * m.p * m.sd, 4 * g.s,
                            4 * g.s, 12);
        } else {
            gfx.draw_sprite(art, i, x, y, m.sd, m.sd);
        }
    }
    // NOTE: rows never overlap, so every row's art goes first and every button backing after it:
    // two draw calls for the list instead of two a row (the art and the buttons sit on other pages).
    for (int i = 0; i < rows; ++i)
        gfx.draw_sprite(button, page, (row_slide(t, i) - 1) * g.w, top(i), m.sd, m.sd, 0, c_black);
    if (page == 0) {
        for (int i = 0; i < rows; ++i)
            if (!secret_row(g, page, i)) ui.meme_page.icon(g, *this, i, row_slide(t, i), top(i) + m.elem * m.sd);
        for (int i = 0; i < rows; ++i) ui.meme_page.row(g, *this, i, row_slide(t, i), top(i), shop_header_bottom(m, t));
    } else if (page == 1) {
        SkinsPage& skins_page = ui.skins_page;
        for (int i = 0; i < rows; ++i) skins_page.picture(g, *this, i, row_slide(t, i), top(i));
        skins_page.accessories(g);
        for (int i = 0; i < rows; ++i) skins_page.row(g, i, row_slide(t, i), top(i), shop_header_bottom(m, t));
        skins_page.row_texts(g, *this);
    }
    // Painting the gaps last cuts off icons and texts that spill below their row.
    for (int i = 0; i < rows; ++i) {
        const double hi = row_slide(t, i);
        const double below = i + 1 < rows ? top(i + 1) : g.h + 1;
        gfx.draw_rectangle((hi - 1) * g.w, top(i) + m.elem * m.sd, hi * g.w, below, c_black);
    }
}

void ShopFrame::draw_header(Game& g, oUI& ui, int page) {
    Renderer& gfx = g.pf.gfx;
    const ShopMetrics m = shop_metrics(g, page);
    const double h0 = sim(std::clamp(ui.t, 0.0, 1.0)), sd = m.sd, W = g.w, fs = ui.fs;
    gfx.draw_sprite(g.assets.sprite("sStoreHeader"), page, 0, (h0 - 1) * (m.head + m.scorebar) * sd, sd, sd);
    const double cy = (h0 - 0.5) * m.head * sd;
    if (page == 0) {
        gfx.set_blend(Blend::add);
        gfx.draw_sprite(g.assets.sprite("sMorvoShine"), 0, W / 2, cy, sd * fs, sd * fs);
        gfx.set_blend(Blend::normal);
        const Sprite& badge = g.assets.sprite("s90");
        g.room().each<oDiscount>([&](const oDiscount& d) {
            // mm grows from 0 to half the header's height over the badge's life, stretched into a
            // wide ellipse. Opacity drops below 1 for the last 30 steps: at 15 it is 0.5.
            const double mm = (m.head * sd / 2) * (180 - d.life) / 180, r = d.dir * std::numbers::pi / 180;
            gfx.draw_sprite(badge, 0, W / 2 + 2 * mm * std::cos(r), cy - 0.8 * mm * std::sin(r), 2 * g.s, 2 * g.s, 0,
                            c_white, d.life / 30);
        });
    } else if (page == 1) {
        ui.skins_page.captions(g, h0);
    }
    const double ms = page == 0 ? sd : sd * (0.95 + 0.05 * std::sin(n / 20));
    gfx.draw_sprite(g.assets.sprite("sMorvo"), page, W / 2, (h0 - 0.5 + 0.1 * page) * m.head * sd, ms, ms);
    const double bar = shop_header_bottom(m, ui.t) / sd;
    gfx.draw_rectangle(0, (bar - m.scorebar) * sd, W, bar * sd, c_black);
    if (page == 0) {
        const DottedNumber cash = intdots(g.rizadozeza);
        const double w1 = gfx.text_width(*g.ZOQfont, cash);
        const double size = 0.9 * std::min(2 * g.s, w1 > 0 ? 0.8 * W / w1 : 2 * g.s);
        gfx.draw_text(*g.ZOQfont, W / 2, (bar - m.scorebar / 2) * sd, cash, size, size, 0.1, c_white, 1, HAlign::centre,
                      VAlign::middle);
    } else if (page == 1) {
        ui.skins_page.income(g, *this, h0);
    }
    gfx.draw_sprite(g.assets.sprite("sBackButton"), 0, (h0 - 1) * W, g.h, m.b, m.b);
    const double bs = g.s * (1.5 + std::sin(n / 2) / 10);
    // Once in, the label sits at a sixth of the width and half of m.B up, the middle of the area
    // drag treats as the button.
    gfx.draw_text(*g.ZOQfont, (h0 - 5.0 / 6) * W, g.h - m.B / 2, "BACK", bs, bs, 0.1, make_colour_hsv(11 * n, 200, 255),
                  1, HAlign::centre, VAlign::middle);
}
