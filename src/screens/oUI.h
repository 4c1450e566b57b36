// oUI: the main-screen entity. Holds the page state the game reads (which shop page, the shop's
// slide and scroll, the info and share pages with their wishes), runs the Back key, the toggle
// animations, the frenzy taps, the passive income and the score counter, and hands each page to
// its own file:
//   oUI.cpp          flow of update and overlay, Back key, frenzy taps, counter, the music duck
//   ui_buttons.cpp   draw_ui, point_in_button         info_page.cpp   the info page
//   shop_frame.cpp   slide, drag, back button, frame   meme_page.cpp   meme rows (shop_icons.cpp: icons)
//   shop_rows.cpp    what both pages' rows share
//   skins_page.cpp   previews, conditions, selection   share_page.h    the share page's fields
//   (the share page itself, its picture and the share: share/)
#pragma once
#include <array>

#include "core/entity.h"
#include "core/flash_safe.h"
#include "screens/meme_page.h"
#include "screens/share_page.h"
#include "screens/shop_frame.h"
#include "screens/skins_page.h"

struct oUI final : EntityOf<Kind::oUI> {
    int store = 0;                     // shop page wanted: 0 none, 1 memes, 2 skins
    double t = 0;                      // shop slide progress
    double story = 0;                  // shop scroll offset
    double info = 0;                   // how far the info page shows
    int infop = 0;                     // info page wanted
    double share = 0;                  // how far the share page shows
    int sharep = 0;                    // share page wanted
    double si1 = 0, si2 = 0;           // the sound and haptic toggles' bounce
    double fs = 1, fsp = 1, fst = 10;  // the flares' pulse (shop header, info page)
    double lps = 0;                    // passive-income remainder
    HeldFigure counter;                // the score as the counter shows it with reduced flashing

    // Each page's own fields.
    ShopFrame shop;
    MemesPage meme_page;
    SkinsPage skins_page;
    SharePage share_page;

    void create(Game& g) override;
    void update(Game& g) override;
    void overlay(Game& g) override;

    // The main screen is idle: no page shows, opens or closes.
    bool idle() const { return t <= 0 && info <= 0 && share <= 0; }
    // The slide value from which a closing shop lets its visible rows leave one by one.
    double closing_start(Game& g) const { return shop.closing_start(g, *this); }

  private:
    void back_key(Game& g);
    void toggle_anims(Game& g);
    void frenzy_taps(Game& g);
    void draw_ui(Game& g);
    void ui_taps(Game& g);
    void draw_counter(Game& g);
};

// Eases a page's openness a fifth of the gap per frame step, snapping to exactly 0 or 1.
double ease_page(double value, int wish, double t);
// The page duck: the calm music plays at 0.3 while a page shows, opens or closes, else at 1.
// Run by oUI's update, after the music director's own update of the frame.
void music_duck(Game& g);
// 1 when pointer 0's overlay position lies inside the triangle with centre (x, y), circumradius l,
// pointing up (dir 1) or down (dir -1). Points on an edge count as inside.
int point_in_button(const Game& g, double x, double y, double l, int dir);
// The same test for any point (px, py).
bool point_in_triangle(double px, double py, double x, double y, double l, int dir);
