// oUI: the main-screen entity. Holds the page state (shop, info and share pages with their
// wishes), handles the Back key, the frenzy taps and the press that starts frenzy mode, and draws
// the score counter. It makes the eight skin previews.
#pragma once
#include <array>

#include "platform/gfx/renderer.h"
#include "platform/runtime/entity.h"
#include "screens/txthue.h"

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
    std::array<TxtHue, 9> txthue = kTxtHue;
    double lps = 0;       // passive-income remainder

    void create(Game& g) override;
    void update(Game& g) override;
    void overlay(Game& g) override;

    // The main screen is idle: no page shows, opens or closes.
    bool idle() const { return t <= 0 && info <= 0 && share <= 0; }

private:
    void back_key(Game& g);
    void frenzy_taps(Game& g);
    void draw_ui(Game& g);
    void draw_counter(Game& g);
};

// Eases a page's openness a fifth of the gap per frame step, snapping to exactly 0 or 1.
double ease_page(double value, int wish, double t);
