// ShareRig: the game scene with the share page's buttons found as a player would aim at them, and
// the drawing that went into the share picture picked out of the recorded commands.
#pragma once
#include <string>
#include <vector>

#include "screens/screen_rig.h"
#include "share/take_shot.h"

struct ShareRig : ScreenRig {
    SurfaceId pic() { return ui().share_page.surf; }
    // The main screen's share button.
    void open_share() {
        const UiLayout L = layout();
        tap(g().w / 2.0 + L.wI * L.k, L.upper_y - 12);
    }
    // Centre of page button i (-1 close, 0 retake, 1 share) as the next frame draws it: the page
    // eases before it is drawn.
    Point2 button(int i) {
        const double share = ease_page(ui().share, ui().sharep, g().t);
        const double sp = 0.8 * g().w / g().assets.sprite("sPolaroid").w * (0.7 + 0.3 * share);
        return {g().w / 2.0 + 110 * i * sp, g().h / 2.0 + 160 * sp};
    }
    void press_button(int i) {
        const Point2 p = button(i);
        tap(p.x, p.y);
    }
    // Recorded drawing commands that went into the picture.
    std::vector<const DrawCommand*> into_picture() {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : hp.gfx.commands())
            if (c.target == pic() && pic() >= 0 && c.is_draw()) out.push_back(&c);
        return out;
    }
    // A fresh picture, alone in the recording.
    void shot() {
        hp.gfx.clear();
        take_shot(g());
    }
};
