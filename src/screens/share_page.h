// The share page's own fields. The page itself (its picture and the hand-over to the share sheet)
// is not in the game yet: the share button only flashes (see ui_buttons.cpp).
#pragma once
#include "platform/gfx/renderer.h"

struct SharePage {
    double shareflash = 0;  // the share button's flash, set by its press
    double shrbr = 0;
    SurfaceId surf = -1;    // the share picture
};
