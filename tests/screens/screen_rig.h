// ScreenRig: the game scene past its opening fade, with the main screen's buttons and the shop's
// rows found from the baked art sizes, as a player would aim at them.
#pragma once
#include "core/game_rig.h"
#include "screens/layout.h"
#include "screens/oUI.h"

struct ScreenRig : GameRig {
    ScreenRig() {
        start();
        frames(40);
    }
    oUI& ui() { return scene().one<oUI>(); }
    UiLayout layout() { return ui_layout(g()); }
    ShopMetrics shop() { return shop_metrics(g(), 0); }
    // Press pointer 0 at (x, y) for one frame and let it go.
    void tap(double x, double y) {
        press(0, x, y);
        frame();
        hp.input.pointer[0].held = false;
    }
    // Opens the meme page and waits until every row is in.
    void open_memes() {
        const UiLayout L = layout();
        tap(g().w / 2.0 - L.wI * L.k / 2, L.row_y + 5);
        frames(80);
    }
};
