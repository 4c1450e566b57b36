// oUI: the main-screen entity. Holds the page state (shop, info and share pages with their
// wishes) and the meme catalogue, draws the button row with the toggles, the shop frame with the
// meme page and the info page, handles the Back key, the frenzy taps and the press that starts
// frenzy mode, pays the passive income and draws the score counter. It makes the eight skin
// previews.
//   oUI.cpp          flow of update and overlay, Back key, frenzy taps, counter
//   ui_buttons.cpp   draw_ui, point_in_button        info_page.cpp  the info page
//   shop_frame.cpp   slide, drag, back button, frame  shop_memes.cpp  meme rows and icons
#pragma once
#include <array>
#include <string_view>

#include "platform/gfx/renderer.h"
#include "core/entity.h"

struct oChrSkin;

struct oUI final : EntityOf<Kind::oUI> {
    int store = 0;        // shop page wanted: 0 none, 1 memes, 2 skins
    int storewas = 0;     // the shop page last opened
    double t = 0;         // shop slide progress
    double story = 0;     // shop scroll offset
    double prevy = 0;
    int scroll = 0;
    double sspd = 0;
    double n = 0;
    double info = 0;      // how far the info page shows
    int infop = 0;        // info page wanted
    double share = 0;     // how far the share page shows
    int sharep = 0;       // share page wanted
    double shareflash = 0, shrbr = 0;
    SurfaceId surf = -1;  // the share picture
    double si1 = 0, si2 = 0;
    double fs = 1, fsp = 1, fst = 10;
    int memes = 15, skins = 9;
    std::array<oChrSkin*, 8> skinc{};
    double lps = 0;       // passive-income remainder

    // The meme catalogue (economy/catalogue.h), as the shop reads it.
    std::array<std::string_view, 15> text{}, desc{};
    std::array<double, 15> cost{}, costm{}, coef{};

    void create(Game& g) override;
    void update(Game& g) override;
    void overlay(Game& g) override;

    // The main screen is idle: no page shows, opens or closes.
    bool idle() const { return t <= 0 && info <= 0 && share <= 0; }
    // The slide value from which a closing shop lets its visible rows leave one by one.
    double closing_start(Game& g) const;

private:
    void back_key(Game& g);
    void toggle_anims(Game& g);
    void frenzy_taps(Game& g);
    void draw_ui(Game& g);
    void ui_taps(Game& g);
    void draw_counter(Game& g);
    void shop_motion(Game& g);
    void shop_drag(Game& g, int rows);
    void draw_shop(Game& g, int page, int rows, double shift);
    void draw_shop_rows(Game& g, int page, int rows, double shift);
    void draw_shop_header(Game& g, int page);
    void meme_row(Game& g, int i, double hi, double y);
    void draw_shop_meme(Game& g, int i, double slide, double bottom);
    void draw_info(Game& g);
    void info_tap(Game& g);
};

// Eases a page's openness a fifth of the gap per frame step, snapping to exactly 0 or 1.
double ease_page(double value, int wish, double t);
// 1 when pointer 0's overlay position lies inside the triangle with centre (x, y), circumradius l,
// pointing up (dir 1) or down (dir -1). Points on an edge count as inside.
int point_in_button(const Game& g, double x, double y, double l, int dir);
// The same test for any point (px, py).
bool point_in_triangle(double px, double py, double x, double y, double l, int dir);
