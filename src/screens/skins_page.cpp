// The skins page: previews drawn only inside the band near the screen, the breathing flat
// triangle, accessories over every preview, the rows' texts, condition bars and status labels,
// the status-zone press, and the header's captions and income lines.
#include "screens/skins_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/oSound.h"
#include "character/character_draw.h"
#include "character/expressions.h"
#include "character/mouth.h"
#include "character/oCharacter.h"
#include "character/oChrSkin.h"
#include "character/set_skin.h"
#include "core/formats.h"
#include "core/game.h"
#include "frenzy/kit.h"
#include "frenzy/oZOQ.h"
#include "screens/layout.h"
#include "screens/oInfoText.h"
#include "screens/oUI.h"
#include "screens/shop_frame.h"
#include "screens/shop_rows.h"

namespace {

constexpr Colour kSelected = 0x00DDFF, kSelect = 0x37FF00, kLocked = 0xDDDDDD, kMet = 0xA1FF87;
constexpr Colour kTriangle = 0x739F60;
constexpr int kSkinsPage = 1;

}  // namespace

// Runs before the page's first frame, because picture and accessories use the pointers in skinc
// without a null check. The room creates each preview, and skinc keeps only its address, indexed
// by skin number.
void SkinsPage::make_previews(Game& g) {
    for (int i = 0; i < kLookSkins; ++i) {
        oChrSkin& c = g.room().make<oChrSkin>(-1000, 0);
        set_skin(g, c, i);
        skinc[static_cast<std::size_t>(i)] = &c;
    }
}

// A settled row has hi at 1, which puts the picture's centre at 1 - 5/6, a sixth of the screen's
// width. Smaller values shift it left with the rest of the row.
void SkinsPage::picture(Game& g, const ShopFrame& shop, int i, double hi, double top) {
    const ShopMetrics m = shop_metrics(g, kSkinsPage);
    const double x = (hi - 5.0 / 6) * g.w;
    if (i < 0 || i >= kSkins) return;
    // Rows from kLookSkins up have no entry in skinc, so they must return before the lookup below.
    // Their triangle breathes between 2.4 / 2.3 and 2.6 / 2.3 of g.s, about 1.04 to 1.13.
    if (i >= kLookSkins) {
        const double k = g.s * (2.5 + std::sin(shop.n / 3) / 10) / 2.3;
        g.pf.gfx.draw_sprite(g.assets.sprite("sRizadozeza"), 0, x, top + (m.p * 0.68 - m.space) * m.sd, k, k, 0,
                             kTriangle);
        return;
    }
    oChrSkin& c = *skinc[static_cast<std::size_t>(i)];
    c.x = x;
    // The position is stored even for a preview that is not drawn, since the test below needs it
    // and accessories reads it back later in the frame. storeshift is a share of the row pitch,
    // added to the base of 0.6.
    c.y = top + m.p * (0.6 + c.storeshift) * m.sd;
    // From half a row above the list's top to half a row below the screen's bottom.
    const bool near = (m.head + m.scorebar - m.elem / 2) * m.sd < c.y && c.y < g.h + m.elem / 2 * m.sd;
    // False is recorded as well as true, so a preview that leaves the band loses its accessory
    // too. The flag holds its value until picture runs for this row again.
    shown[static_cast<std::size_t>(i)] = near;
    c.draw_mode = 1;
    if (near) c.overlay(g);
    c.draw_mode = 0;
}

// Call it after picture has run for the rows: it takes both the visibility flags and the positions
// from there. Drawing in a separate pass keeps a later preview from covering an earlier one's
// accessory.
void SkinsPage::accessories(Game& g) const {
    const Sprite& stuff = g.assets.sprite("sRizadozezaStuff");
    for (int i = 0; i < kLookSkins; ++i) {
        const oChrSkin& c = *skinc[static_cast<std::size_t>(i)];
        // A stuff of -1 or less means no accessory; from 0 up it is the frame number in the
        // accessory sprite.
        if (!shown[static_cast<std::size_t>(i)] || c.stuff <= -1) continue;
        const double k = image_scale(g, c.scale);
        g.pf.gfx.draw_sprite(stuff, c.stuff, c.x, c.y, k, k);
    }
}

void SkinsPage::row(Game& g, int i, double hi, double top, double header) {
    if (i < 0 || i >= kSkins) return;
    const auto k = static_cast<std::size_t>(i);
    // Holds the highest row index plus one, so rows 0 to 8 give 9. row_texts draws everything
    // below it, which is why rows must run from 0 without gaps: a skipped row would be drawn from
    // an old slide and top.
    rows_seen = std::max(rows_seen, i + 1);
    slide[k] = hi;
    tops[k] = top;
    // Fills the row's condition record and gives the verdict. It has to come before the press,
    // which tests the verdict, and both are kept for row_texts.
    met[k] = draw_skin_progress(g, i, skp[k]);
    const ShopMetrics m = shop_metrics(g, kSkinsPage);
    const double ps = m.p * m.sd;
    // The zone spans 0.09 to 0.4 of the row pitch, around the status label that large_texts
    // centres at 0.23.
    if (zone_pressed(g, hi, header, top + 0.09 * ps, top + 0.4 * ps)) {
        // The order matters: select_skin is reached only for a row that is not the current skin
        // and whose conditions are met, and its own refusal also ends in a quip. apply_skin reads
        // g.skin, so it can only follow a successful selection.
        if (g.skin == i || met[k] == 0 || !select_skin(g, i))
            play_quip(g);
        else
            apply_skin(g);
        zone_feedback(g, g.pf.input.pointer[0]);
    }
}

// Because the labels read g.skin here, after the presses, picking row 5 while row 2 was selected
// moves SELECTED within the same frame. Clearing rows_seen at the end makes the next frame count
// its own rows; with none, nothing is drawn.
void SkinsPage::row_texts(Game& g, const ShopFrame& shop) {
    for (int i = 0; i < rows_seen; ++i) bars(g, i);
    for (int i = 0; i < rows_seen; ++i) small_texts(g, shop, i);
    for (int i = 0; i < rows_seen; ++i) large_texts(g, shop, i);
    rows_seen = 0;
}

// The fill of each condition: its share of the target, at most a full bar.
namespace {
// For example, 30 of 120 gives 0.25 and 150 of 120 gives 1. A target of zero or less counts as
// met, which also avoids the division. small_texts compares the result with exactly 1 to choose
// the met colour.
double fill_of(const SkinProgress& p, std::size_t j) {
    return p.skpp[j] > 0 ? std::min(1.0, p.skpb[j] / p.skpp[j]) : 1.0;
}
}  // namespace

// Each condition's bar, the empty one and over it its filled part, 0.27 rows apart.
void SkinsPage::bars(Game& g, int i) const {
    const auto k = static_cast<std::size_t>(i);
    const ShopMetrics m = shop_metrics(g, kSkinsPage);
    const Sprite& bar = g.assets.sprite("sProgressBar");
    // Scales the bar to 0.26 of the screen's width whatever its art size; the floor of 1 avoids
    // dividing by a zero width.
    const double W = g.w, L = 0.26 * W / std::max(1, bar.w);
    for (int j = 0; j < skp[k].skpn; ++j) {
        const double fill = fill_of(skp[k], static_cast<std::size_t>(j));
        // On a settled row x is 0.71 of the width; half the bar's 0.26 further on is 0.84, where
        // small_texts centres the labels.
        const double x = W * (slide[k] - 0.29), y = tops[k] + (0.5 + 0.27 * j) * m.p * m.sd;
        g.pf.gfx.draw_sprite(bar, 0, x, y, L, L);
        // The width is cut in the sprite's own pixels and then scaled by L, so a fill of 0.25
        // covers 0.065 of the screen. Frame 2 replaces frame 1 once the bar is full.
        g.pf.gfx.draw_sprite_part(bar, fill < 1 ? 1 : 2, 0, 0, fill * bar.w, 35, x, y, L, L);
    }
}

// The description and, for each condition, its label above the bar and its progress under it.
void SkinsPage::small_texts(Game& g, const ShopFrame& shop, int i) const {
    Renderer& gfx = g.pf.gfx;
    const auto k = static_cast<std::size_t>(i);
    const ShopMetrics m = shop_metrics(g, kSkinsPage);
    const Font& font = *g.ZOQsmallfont;
    const double W = g.w, ps = m.p * m.sd, R = 0.1 * ps, hi = slide[k], top = tops[k];
    draw_row_desc(g, shop.n, i, hi, top, kSkinRows[k].desc);
    for (int j = 0; j < skp[k].skpn; ++j) {
        const auto c = static_cast<std::size_t>(j);
        // The colour is chosen per condition, so one can show as met while the row as a whole is
        // still locked.
        const Colour tint = fill_of(skp[k], c) == 1 ? kMet : c_white;
        const std::string& label = skp[k].skptxt[c];
        // A label 560 wide at size 1 is twice the limit, so it is drawn at 0.7 of g.s instead of
        // 1.4.
        const double ls = 1.4 * g.s / fit(gfx, font, label, 280);
        gfx.draw_text(font, W * (hi - 0.16), top + (0.445 + 0.27 * j) * ps, label, ls, ls, 0.1, tint, 1, HAlign::centre,
                      VAlign::middle);
        // At most size 1.1, shrunk to a tenth of the row pitch high and 140 pixels wide.
        const std::string& v = skp[k].skptxt2[c];
        // Both ratios are at least 1 and the larger one decides. A text twice R high and 210 wide
        // gives 2 and 1.5, so its size is 0.55.
        const double vs = 1.1 / std::max(std::max(R, gfx.text_height(font, v)) / R, fit(gfx, font, v, 140));
        gfx.draw_text(font, W * (hi - 0.28) + 2, top + (0.58 + 0.27 * j) * ps, v, vs, vs, 0.1, tint, 1, HAlign::left,
                      VAlign::middle);
    }
}

// The title and the status label.
void SkinsPage::large_texts(Game& g, const ShopFrame& shop, int i) const {
    const auto k = static_cast<std::size_t>(i);
    const ShopMetrics m = shop_metrics(g, kSkinsPage);
    const oZOQ& z = g.room().one<oZOQ>();
    // The same pulse as in draw_row_title, at most 5 percent either way, so title and label swell
    // together; 2 * i sets the rows out of step.
    const double hi = slide[k], top = tops[k], u = 1 + std::sin(shop.n / 2 + 2 * i) / 20;
    draw_row_title(g, shop.n, i, hi, top, kSkinRows[k].title);
    const char* label = "LOCKED";
    Colour colour = kLocked;
    // The first match wins, so the current skin is tested before the unlocked ones. With g.skin at
    // 3 and both rows met, row 3 reads SELECTED and row 4, with skinu at 0, reads UNLOCK. A
    // verdict other than 1 leaves LOCKED, even on the current skin.
    if (met[k] == 1 && g.skin == i) {
        label = "SELECTED", colour = kSelected;
    } else if (met[k] == 1 && g.skinu[k] != 0) {
        label = "SELECT", colour = kSelect;
    } else if (met[k] == 1) {
        label = "UNLOCK", colour = make_colour_hsv(2 * z.hue, 255, 255);
    }
    const double size = 1.2 * g.s * u;
    g.pf.gfx.draw_text(*g.ZOQfont, g.w * (hi - 0.16), top + 0.23 * m.p * m.sd, label, size, size, 0.1, colour, 1,
                       HAlign::centre, VAlign::middle);
}

void SkinsPage::captions(Game& g, double h0) const {
    const ShopMetrics m = shop_metrics(g, kSkinsPage);
    if (g.rng.chance(20)) g.room().make<oInfoText>(0, 0);  // per frame, not scaled by the frame step
    // With h0 at 1 the captions lie in the middle of the header; at 0 they are half a header above
    // the screen.
    draw_info_texts(g, g.w / 2.0, (h0 - 0.5) * m.head * m.sd, 1, 0.25, m.sd / 3, 1);
}

void SkinsPage::income(Game& g, const ShopFrame& shop, double h0) {
    Renderer& gfx = g.pf.gfx;
    const Font& font = *g.ZOQfont;
    const ShopMetrics m = shop_metrics(g, kSkinsPage);
    const double W = g.w, n = shop.n, sd = m.sd;
    constexpr std::string_view kLine = "SKINS GIVE U LOOMINATIS PER SECOND (LPS)";
    const double lw = gfx.text_width(font, kLine);
    // At most 0.9 * 0.8, or 0.72 of the screen's width, and the sway only shrinks it from there,
    // down to 0.96 of that. A zero width falls back to 2 * g.s.
    const double ls = 0.9 * std::min(2 * g.s, lw > 0 ? 0.8 * W / lw : 2 * g.s) * (0.98 + 0.02 * std::sin(n / 4));
    gfx.draw_text(font, W / 2, h0 * (m.head + m.scorebar / 2) * sd, kLine, ls, ls, 0.1, c_white, 1, HAlign::centre,
                  VAlign::middle);
    // The count serves as the index of the next income step, so three unlocked skins show
    // kSkinLps[3] whichever three they are. At kLookSkins the lookup must be skipped.
    const int u8 = unlocked_look_skins(g);
    std::string& next = next_text;
    if (u8 < kLookSkins)
        next.assign("NEXT SKIN#+").append(intdots(kSkinLps[static_cast<std::size_t>(u8)])).append(" LPS");
    else
        next.assign("ALL SKINS#UNLOCKED!");
    std::string& total = total_text;
    total.assign("TOTAL#").append(intdots(skin_income_rate(g))).append(" LPS");
    const double y = 0.6 * h0 * m.head * sd;
    const double nw = std::max(1.0, gfx.text_width(font, next));
    // Including nw keeps a short total from being blown up past the other text. With widths of 200
    // and 120 both are scaled by 200, so at full pulse they take 0.27 and 0.162 of the screen.
    const double tw = std::max({1.0, nw, gfx.text_width(font, total)});
    const double ns = 0.9 * 0.3 * W / nw * (0.95 + 0.05 * std::sin(n / 2));
    const double ts = 0.9 * 0.3 * W / tw * (0.95 + 0.05 * std::sin(n / 2.3));
    gfx.draw_text(font, 0.18 * W, y, next, ns, ns, 0.1, make_colour_hsv(10 * n, 200, 255), 1, HAlign::centre,
                  VAlign::middle);
    gfx.draw_text(font, 0.82 * W, y, total, ts, ts, 0.1, make_colour_hsv(11 * n, 200, 255), 1, HAlign::centre,
                  VAlign::middle);
}

void apply_skin(Game& g) {
    g.pf.audio.play(g.assets.sound("sndRifleShoot"), false);
    if (oSound* director = g.room().first<oSound>()) stop_if_playing(g.pf.audio, director->music);
    const int i = g.skin;
    // A skin without a look stops here: it has had the shot and the music stop, but the
    // character's look and voice stay as they are.
    if (i < 0 || i >= kLookSkins || !skin_row(i).has_look) return;
    set_skin_all(g, i);
    // Must come before main->phrase is read below, so that the preview says the line just chosen.
    // The character, the UI and the preview may each be absent, and then only the preview's speech
    // is dropped.
    tell_phrase(g);
    const oCharacter* main = g.room().first<oCharacter>();
    const oUI* ui = g.room().first<oUI>();
    if (main && ui)
        if (oChrSkin* preview = ui->skins_page.skinc[static_cast<std::size_t>(i)]) say(*preview, main->phrase);
}
